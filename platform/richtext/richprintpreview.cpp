// RichPrintPreview: zoom, scrolling and painting of the previewed page.
#include "richprintpreview.h"

#include "platform/richtext/richpagination.h"

#include <QPainter>
#include <QScrollBar>

namespace {

// Shows one page of a pagination and keeps page number, zoom and scroll ranges in step. A new
// pagination, zoom mode or widget size first settles the zoom, then sets the ranges from the
// scaled page; painting reads both through scaledPage and pageOrigin. Page numbers are 1-based
// here and turn 0-based when handed to paintPage.
constexpr int MinZoom = 1;
constexpr int MaxZoom = 1000;

} // namespace

RichPrintPreview::RichPrintPreview(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    viewport()->setCursor(Qt::PointingHandCursor);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
}

void RichPrintPreview::setPagination(const RichPagination *pagination)
{
    m_pagination = pagination;
    m_page = 1;
    applyZoomMode();
    updateBars();
    viewport()->update();
    // Sent even when the page was 1 before, since it now belongs to another pagination.
    emit currentPageChanged(m_page);
}

int RichPrintPreview::pageCount() const
{
    return m_pagination ? m_pagination->pageCount() : 0;
}

void RichPrintPreview::setCurrentPage(int page)
{
    // The inner qMax keeps the upper bound at 1 when there are no pages, so the page never becomes
    // 0.
    page = qBound(1, page, qMax(1, pageCount()));
    if (page == m_page)
        return;
    m_page = page;
    viewport()->update();
    emit currentPageChanged(m_page);
}

void RichPrintPreview::setZoomPercent(int percent)
{
    // Set before the early return, so that choosing the percentage already shown still stops the
    // zoom from following the window.
    m_zoomMode = ZoomMode::Custom;
    percent = qBound(MinZoom, percent, MaxZoom);
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    updateBars();
    viewport()->update();
    emit zoomChanged(m_zoom);
}

void RichPrintPreview::setZoomMode(ZoomMode mode)
{
    m_zoomMode = mode;
    applyZoomMode();
    updateBars();
    viewport()->update();
}

void RichPrintPreview::applyZoomMode()
{
    if (!m_pagination || m_zoomMode == ZoomMode::Custom)
        return;
    const QSizeF page = m_pagination->pageSize();
    const QSize room = viewport()->size() - QSize(2 * PageGap, 2 * PageGap);
    if (page.isEmpty() || room.width() <= 0 || room.height() <= 0)
        return;
    qreal scale = room.width() / page.width();
    if (m_zoomMode == ZoomMode::FullPage)
        scale = qMin(scale, room.height() / page.height());
    // The percentage is cut, not rounded, so the page does not outgrow the room: 800 pixels for a
    // page 600 wide give 133, which draws it 798 wide.
    const int zoom = qBound(MinZoom, int(scale * 100), MaxZoom);
    if (zoom != m_zoom) {
        m_zoom = zoom;
        emit zoomChanged(m_zoom);
    }
}

QSizeF RichPrintPreview::scaledPage() const
{
    return m_pagination ? m_pagination->pageSize() * (m_zoom / 100.0) : QSizeF();
}

void RichPrintPreview::updateBars()
{
    const QSizeF page = scaledPage();
    const QSize area(qCeil(page.width()) + 2 * PageGap, qCeil(page.height()) + 2 * PageGap);
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, qMax(0, area.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, qMax(0, area.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

QPointF RichPrintPreview::pageOrigin() const
{
    const QSizeF page = scaledPage();
    const QSize view = viewport()->size();
    // A page narrower than the view stands in its middle; a larger one scrolls.
    const qreal x = page.width() + 2 * PageGap < view.width() ? (view.width() - page.width()) / 2
                                                              : PageGap - horizontalScrollBar()->value();
    // The gaps are counted as in updateBars, so a page is centred only when its scroll bar has no
    // range.
    const qreal y = page.height() + 2 * PageGap < view.height() ? (view.height() - page.height()) / 2
                                                                : PageGap - verticalScrollBar()->value();
    return QPointF(qRound(x), qRound(y));
}

QImage RichPrintPreview::renderPage(int page, qreal scale) const
{
    if (!m_pagination || page < 1 || page > pageCount())
        return QImage();
    const QSizeF size = m_pagination->pageSize() * scale;
    QImage image(qCeil(size.width()), qCeil(size.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    m_pagination->paintPage(painter, page - 1);
    return image;
}

void RichPrintPreview::paintEvent(QPaintEvent *)
{
    if (!m_pagination || pageCount() == 0)
        return;
    QPainter painter(viewport());
    const qreal scale = m_zoom / 100.0;
    const QRectF page(pageOrigin(), scaledPage());
    painter.fillRect(page.translated(3, 3), Qt::black); // the page's shadow
    // Between save and restore the units are the page's own. Afterwards they are pixels again, so
    // the body rectangle is scaled by hand and the dotted pen stays one pixel wide.
    painter.save();
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), m_pagination->pageSize()));
    m_pagination->paintPage(painter, m_page - 1);
    painter.restore();
    QPen margins(Qt::gray, 1, Qt::DotLine);
    painter.setPen(margins);
    const QRectF body = m_pagination->bodyRect();
    painter.drawRect(QRectF(page.topLeft() + body.topLeft() * scale, body.size() * scale));
    painter.setPen(Qt::black);
    // A one-pixel outline reaches a pixel beyond its rectangle on the right and bottom, hence the
    // smaller one.
    painter.drawRect(page.adjusted(0, 0, -1, -1));
}

void RichPrintPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The zoom has to be settled first, as updateBars works from it; in custom mode only the
    // ranges change.
    applyZoomMode();
    updateBars();
}

void RichPrintPreview::scrollContentsBy(int, int)
{
    // pageOrigin reads the bars' values when painting, so a repaint is all that scrolling takes.
    viewport()->update();
}
