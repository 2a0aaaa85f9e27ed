// FlashMovieObject: a Flash movie embedded in a note ("TZarnFlashInner"); the movie's bytes travel with the note.
#pragma once

#include "pagecontent/pageobjects/streamedpageobject.h"

#include <QByteArray>
#include <QSize>
#include <optional>

// Flash cannot play here: the object keeps the movie's bytes unchanged through load and save and paints a framed
// placeholder of the control's size. Nothing is written to a temporary file.
class FlashMovieObject : public StreamedPageObject
{
public:
    static constexpr char ClassName[] = "TZarnFlashInner";

    QString streamClassName() const override { return QString::fromLatin1(ClassName); }
    bool readProperty(PropertyReader &property) override;
    void writeProperties(PropertyWriter &writer) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

    const QByteArray &movie() const { return m_movie; }
    void setMovie(const QByteArray &movie) { m_movie = movie; }
    // The movie := the file's bytes. False when the file cannot be read (the movie is then unchanged).
    bool LoadMovieFromFile(const QString &fileName);
    // The movie's frame size in pixels, when its header tells it.
    std::optional<QSize> movieSize() const;

private:
    QByteArray m_movie;
};
