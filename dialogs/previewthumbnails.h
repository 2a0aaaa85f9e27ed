// TPreviewThumbnails: the print preview's strip of page thumbnails, scrolled by a range bar.
#pragma once

#include "dialogs/printpreviewmodel.h"

#include <QImage>
#include <QWidget>
#include <vector>

class RichPrintPreview;
class TRangeBar;

// Each page about 76 pixels wide, the current page tinted and framed, the page under the mouse framed; a click
// asks for that page.
class TPreviewThumbnails : public QWidget
{
    Q_OBJECT

public:
    TPreviewThumbnails(RichPrintPreview &preview, QWidget *parent = nullptr);

    TRangeBar *RangeBar1() const { return m_bar; }
    // The page under the mouse, -1 for none ("pb.Tag").
    int hoveredPage() const { return m_hovered; }
    // The thumbnails as they are laid out now.
    std::vector<PrintPreviewModel::Thumbnail> layout() const;
    // Forgets the pictures of the pages (after a new layout of the pages).
    void resetPages();

signals:
    void pageClicked(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PrintPreviewModel::ThumbnailScale scale() const;
    int stripWidth() const;
    const QImage &pagePicture(int page);
    void updateRange();

    RichPrintPreview &m_preview;
    TRangeBar *m_bar;
    std::vector<QImage> m_pictures;
    int m_hovered = -1;
};
