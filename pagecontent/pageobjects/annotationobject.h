// AnnotationObject: a note on the note, an icon inside the text ("TZarnRVAnnotate") with a text of its own.
#pragma once

#include "pagecontent/pageobjects/richpayloadobject.h"

#include <QPointer>
#include <QString>

class TZarnPngImageList;

// Stores its published properties and its text as the counted RVF payload "ZarnRVAnnotate". The live
// TZarnRVAnnotate widget shares this object: it opens the text in a pop-up and shows the balloon on hover, and
// keeps the open state, hover and sizes here, so the page paints what the widget shows.
class AnnotationObject : public RichPayloadObject
{
public:
    static constexpr char ClassName[] = "TZarnRVAnnotate";
    // A new annotation's size and pop-up size.
    static constexpr int DefaultWidth = 10;
    static constexpr int DefaultHeight = 16;
    static constexpr int DefaultPopupSize = 200;
    // The open icon is this many places after the closed one.
    static constexpr int OpenIconShift = 10;
    // The small image list serves a control of this height, the large one any other.
    static constexpr int SmallIconHeight = 16;

    QString streamClassName() const override { return QString::fromLatin1(ClassName); }
    bool readProperty(PropertyReader &property) override;
    void writeProperties(PropertyWriter &writer) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

    QString TitleCaption;
    int LastWidth = DefaultPopupSize;
    int LastHeight = DefaultPopupSize;
    int ImageIndexOpen = -1;

    // Set by the host; not stored. The first list serves an annotation SmallIconHeight pixels high, the other
    // list any other height.
    void setImageLists(TZarnPngImageList *small, TZarnPngImageList *large);
    bool open = false;
    bool hovered = false;
    // The pop-up window's caption: the balloon's title when TitleCaption is empty.
    QString popupCaption;

    // The balloon's title and text (the start of the annotation's text, wrapped, then "...").
    QString balloonTitle() const;
    QString balloonText() const;

protected:
    QString payloadName() const override { return QStringLiteral("ZarnRVAnnotate"); }

private:
    QPointer<TZarnPngImageList> m_smallImages;
    QPointer<TZarnPngImageList> m_largeImages;
};
