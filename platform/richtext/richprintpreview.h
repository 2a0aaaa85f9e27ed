// RichPrintPreview: shows one page of a pagination at a zoom, with the margins dotted, in a scroll area.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>

class RichPagination;

// The pages are those the printer gets (RichPagination::paintPage), drawn at the zoom on a grey surround. The zoom
// follows the window in the full-page and page-width modes; setting a percentage switches to the custom mode.
class RichPrintPreview : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class ZoomMode { FullPage, PageWidth, Custom };
    static constexpr int PageGap = 10; // pixels around the page

    explicit RichPrintPreview(QWidget *parent = nullptr);

    // The pagination is not owned; null shows nothing.
    void setPagination(const RichPagination *pagination);
    const RichPagination *pagination() const { return m_pagination; }
    int pageCount() const;

    // 1-based; clamped to the pages there are.
    int currentPage() const { return m_page; }
    void setCurrentPage(int page);

    int zoomPercent() const { return m_zoom; }
    void setZoomPercent(int percent);
    ZoomMode zoomMode() const { return m_zoomMode; }
    void setZoomMode(ZoomMode mode);

    // A page (1-based) drawn at the scale on white, for thumbnails.
    QImage renderPage(int page, qreal scale) const;

signals:
    void currentPageChanged(int page);
    void zoomChanged(int percent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void applyZoomMode();
    void updateBars();
    QSizeF scaledPage() const;
    QPointF pageOrigin() const;

    const RichPagination *m_pagination = nullptr;
    int m_page = 1;
    int m_zoom = 100;
    ZoomMode m_zoomMode = ZoomMode::FullPage;
};
