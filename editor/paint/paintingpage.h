// TPaintingPage: the page `PanelImage` that shows a painting item in the window's paint canvas, and an image item
// in it view only.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

class QLabel;
class TZarnPaint;
struct TOutlineItem;

// Each load resets the picture, the changed flag and the undo history; the tools, colours, sizes and stamp stay.
// A painting is written back only after it changed; an image item never is. Bytes that do not decode are kept:
// the page names them and shows an empty canvas, read-only.
class TPaintingPage : public QWidget
{
    Q_OBJECT

public:
    // A new painting's picture, filled with the background colour.
    static constexpr int NewPaintingSide = 400;

    explicit TPaintingPage(QWidget *parent = nullptr);

    TZarnPaint &canvas() const { return *m_canvas; }
    const QImage &picture() const;
    QString problemText() const;

    void loadPainting(const TOutlineItem &item);
    void loadImage(const TOutlineItem &item);
    // The painting as PNG and its 64 x 64 BMP preview, when it changed since it was shown and could be read.
    void storePainting(TOutlineItem &item);

    // The PNG a painting's picture is stored as; empty when it cannot be written.
    static QByteArray paintingBytes(const QImage &picture);
    static QByteArray previewBytes(const QImage &picture);

private:
    void startLoad();
    void showProblem(const QString &text);

    TZarnPaint *m_canvas;
    QLabel *m_problem;
};
