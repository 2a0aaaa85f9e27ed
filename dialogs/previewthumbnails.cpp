// The print preview's page thumbnails: layout from the model, pictures from the preview's own page painting.
#include "dialogs/previewthumbnails.h"

#include "platform/richtext/richpagination.h"
#include "platform/richtext/richprintpreview.h"
#include "ui/rangebar.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Draws a scrolled column of page pictures beside the preview and turns mouse positions into page
// numbers. The scale comes from the preview's pagination, layout() joins it with the bar's
// position, and painting and both mouse handlers read that same result, so what is drawn and what
// is hit agree. Pictures are rendered when first needed and kept in m_pictures until resetPages or
// a changed page count drops them. A click does not move the preview itself but emits pageClicked
// for the owner to act on.
constexpr int BarWidth = 16;
constexpr QRgb PageNumberColor = 0xAA000000;

} // namespace

TPreviewThumbnails::TPreviewThumbnails(RichPrintPreview &preview, QWidget *parent)
    : QWidget(parent)
    , m_preview(preview)
    , m_bar(new TRangeBar(this))
{
    setObjectName(QStringLiteral("pb"));
    setMouseTracking(true);
    m_bar->setObjectName(QStringLiteral("RangeBar1"));
    m_bar->setKind(Qt::Vertical);
    m_bar->setIncrement(1);
    m_bar->setBackgnd(bgSolid);
    m_bar->setShowHandleGrip(false);
    ThemeRangeBar(*m_bar);
    connect(m_bar, &TRangeBar::changed, this, qOverload<>(&QWidget::update));
    connect(&m_preview, &RichPrintPreview::currentPageChanged, this, qOverload<>(&QWidget::update));
    setMinimumWidth(90 + BarWidth);
}

void TPreviewThumbnails::resetPages()
{
    // A new layout can have the same page count, which pagePicture would not notice, so the old
    // pictures must go here.
    m_pictures.clear();
    updateRange();
    update();
}

PrintPreviewModel::ThumbnailScale TPreviewThumbnails::scale() const
{
    const RichPagination *pagination = m_preview.pagination();
    // Without a pagination the step is 0, so the bar's range is 0 and layout() is empty.
    if (!pagination)
        return {};
    const QSizeF page = pagination->pageSize();
    return PrintPreviewModel::ThumbnailScaleOf(qRound(page.width()), qRound(page.height()));
}

int TPreviewThumbnails::stripWidth() const
{
    return width() - BarWidth;
}

void TPreviewThumbnails::updateRange()
{
    m_bar->setRange(m_preview.pageCount() * scale().step);
    m_bar->setWindow(height());
}

std::vector<PrintPreviewModel::Thumbnail> TPreviewThumbnails::layout() const
{
    return PrintPreviewModel::VisibleThumbnails(scale(), m_preview.pageCount(), m_bar->PositionAsInteger(), height());
}

const QImage &TPreviewThumbnails::pagePicture(int page)
{
    // page counts from 1 and must not exceed pageCount(). The returned reference holds until the
    // vector is next assigned or cleared.
    if (m_pictures.size() != size_t(m_preview.pageCount()))
        m_pictures.assign(m_preview.pageCount(), QImage());
    QImage &picture = m_pictures[page - 1];
    if (picture.isNull())
        picture = m_preview.renderPage(page, scale().percent / 100.0);
    return picture;
}

void TPreviewThumbnails::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, stripWidth(), height()), palette().color(QPalette::Button));
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(14);
    font.setBold(true);
    painter.setFont(font);
    const QColor highlight = palette().color(QPalette::Highlight);
    for (const PrintPreviewModel::Thumbnail &thumbnail : layout()) {
        // The cell is one step high, 2 more than the picture, and drawRect paints one pixel beyond
        // a rectangle's width and height: a cell of 73 by 97 gives 72 by 94 here and a frame of 73
        // by 95.
        const QRect page = thumbnail.rect.adjusted(0, 0, -1, -3);
        painter.fillRect(page, Qt::white);
        painter.drawImage(page.topLeft(), pagePicture(thumbnail.page));
        painter.setPen(Qt::black);
        painter.drawRect(page);
        if (thumbnail.page == m_preview.currentPage()) {
            QColor tint = highlight;
            tint.setAlpha(64);
            painter.fillRect(page, tint);
        }
        if (thumbnail.page == m_preview.currentPage() || thumbnail.page == m_hovered) {
            painter.setPen(highlight);
            painter.drawRect(page);
        }
        // fromRgba keeps the alpha of 0xAA; QColor's plain QRgb constructor would make the number
        // opaque.
        painter.setPen(QColor::fromRgba(PageNumberColor));
        painter.drawText(
            page.topLeft() + QPoint(2, 2 + painter.fontMetrics().ascent()), QString::number(thumbnail.page));
    }
}

void TPreviewThumbnails::mouseMoveEvent(QMouseEvent *event)
{
    const int page = PrintPreviewModel::ThumbnailAt(layout(), event->position().toPoint());
    if (page != m_hovered) {
        m_hovered = page;
        update();
    }
}

void TPreviewThumbnails::mousePressEvent(QMouseEvent *event)
{
    const int page = PrintPreviewModel::ThumbnailAt(layout(), event->position().toPoint());
    if (page >= 1 && page <= m_preview.pageCount())
        emit pageClicked(page);
}

void TPreviewThumbnails::leaveEvent(QEvent *)
{
    m_hovered = -1;
    update();
}

void TPreviewThumbnails::resizeEvent(QResizeEvent *)
{
    m_bar->setGeometry(width() - BarWidth, 0, BarWidth, height());
    updateRange();
}
