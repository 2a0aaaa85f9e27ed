// TPicturePageView: the reader's page of an image or painting item: the picture, centred, panned with the mouse.
#pragma once

#include <QWidget>

class QLabel;
class TZarnPaint;
struct TOutlineItem;

// A picture that cannot be shown here (a format with no decoder, damaged or no bytes) leaves an empty page with
// the item's name on it; nothing fails.
class TPicturePageView : public QWidget
{
    Q_OBJECT

public:
    // A painting item is shown on a transparent canvas of this size until its picture is read.
    static constexpr int PaintingSide = 400;

    explicit TPicturePageView(QWidget *parent = nullptr);

    TZarnPaint *pictureView() const { return m_view; }
    // The name shown on an empty page; empty while a picture is shown.
    QString emptyPageName() const;

    // Decodes the item's content by its image format: Windows bitmap, JPEG, PNG, GIF, Photoshop or Paint Shop Pro.
    void showImageItem(const TOutlineItem &item);
    // A transparent 400 x 400 canvas, replaced by the item's PNG when it has one.
    void showPaintingItem(const TOutlineItem &item);
    // An empty page without a name, as before any item was shown.
    void clear();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPicture(const QImage &picture, const QString &name);

    TZarnPaint *m_view;
    QLabel *m_emptyName;
};
