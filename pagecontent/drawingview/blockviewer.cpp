// TBlockViewer: geometry, rendering, rulers, scrolling and the merged repaints of the drawing view.
#include "blockviewer.h"

#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/drawingglobals.h"
#include "pagecontent/drawing/drawingunits.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawing/rulerpainter.h"
#include "platform/graphics/color.h"
#include "platform/messages/windowmessageevent.h"
#include "platform/messages/windowmessages.h"
#include "ui/rangebarscrollbar.h"
#include "ui/themecolors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>

using namespace drawing;

namespace {
// Added to both the width and the height of the viewport for the off-screen picture: an 800 by 600
// viewport gets one of 830 by 630 pixels.
constexpr int kBackBufferMargin = 30;
// Pixels added on each side of a queued repaint: a request covering x from 100 to 150 is queued as
// 90 to 160.
constexpr int kRequestMargin = 10;
constexpr int kCopyMargin = 2;
constexpr double kDefaultGridInches = 0.05;
constexpr QSize kNewViewerSize(100, 100);
} // namespace

TBlockViewer::TBlockViewer(QWidget *parent)
    : TBlockViewer(std::make_shared<DrawingContent>(), parent)
{
}

TBlockViewer::TBlockViewer(std::shared_ptr<DrawingContent> content, QWidget *parent)
    : QAbstractScrollArea(parent)
{
    m_options.gridHSize = m_options.gridVSize = 0; // set from the document's unit when it is attached
    // A drawing shown here is shown in its own unit: showing it must not rewrite what is stored.
    if (content)
        m_settings.unit = content->document().unitType();
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Qt does not erase the viewport before a paint, so paintEvent has to cover the exposed area
    // itself from the off-screen picture and the rulers.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    resize(kNewViewerSize);
    // The view follows its bars' values; they are the themed ones from the start, so no later exchange of the bars
    // can take these connections with it.
    installRangeBars(this);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_updatingBars)
            ScrollTo(Qt::Horizontal, value + horizontalScrollBar()->minimum());
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_updatingBars)
            ScrollTo(Qt::Vertical, value + verticalScrollBar()->minimum());
    });
    // A virtual call inside a constructor runs this class's own version. A derived class that
    // overrides SetDocument has to do its extra attaching in its own constructor.
    SetDocument(std::move(content));
}

// The drawing is shared and can outlive the view, while its root's callbacks capture this view.
// They are cleared so that a later change to the drawing does not call into a destroyed widget.
TBlockViewer::~TBlockViewer()
{
    if (Root *root = m_content->document().root()) {
        root->onInvalidate = nullptr;
        root->onInvalidateRect = nullptr;
        root->onGetGraphics = nullptr;
    }
}

// --- document ---------------------------------------------------------------------------------------------

void TBlockViewer::SetDocument(std::shared_ptr<DrawingContent> content)
{
    // Only a drawing that is really being replaced is detached. Reattaching the same content, as
    // the load methods do, skips this and simply installs the callbacks again below.
    if (m_content && m_content != content) {
        if (Root *root = m_content->document().root()) {
            root->onInvalidate = nullptr;
            root->onInvalidateRect = nullptr;
        }
    }
    // The view is never without a drawing: a null content becomes a new empty one, so the other
    // methods use m_content unchecked.
    m_content = content ? std::move(content) : std::make_shared<DrawingContent>();
    BlockDocument &document = m_content->document();
    // The document is switched to the view's unit, not the other way round. The constructor first
    // takes over the unit of the drawing it is given, which makes this call neutral there.
    document.setUnitType(m_settings.unit);
    const double defaultGrid = DrawingUnits::convert(Inch, m_settings.unit, kDefaultGridInches);
    // Zero marks a grid size that was not set yet. The default of 0.05 inch (1.27 mm) fills it
    // once; documents attached later keep the sizes the view has by then.
    if (m_options.gridVSize == 0)
        m_options.gridVSize = defaultGrid;
    if (m_options.gridHSize == 0)
        m_options.gridHSize = defaultGrid;
    Root *root = document.root();
    // Clears just the editing bit and keeps the root's other state bits.
    root->setState(root->state() & ~Block::kEditing);
    installViewCallbacks();
    updateGeometry();
    DrawingGlobals::setGridSize(m_options.gridHSize);
    viewReset();
}

// Changes in the drawing come back through these callbacks as queued requests, so several changes
// in a row can share one render instead of drawing at once.
void TBlockViewer::installViewCallbacks()
{
    Root *root = m_content->document().root();
    root->onInvalidate = [this] { PostRepaintAll(); };
    root->onInvalidateRect = [this](double x1, double y1, double x2, double y2) { PostRepaintRect(x1, y1, x2, y2); };
    root->onGetGraphics = [] { return nullptr; };
}

StreamStatus TBlockViewer::LoadFromFile(const QString &fileName)
{
    const StreamStatus status = m_content->loadFile(fileName, false);
    // On success the same content is attached again, which sets unit, callbacks and geometry for
    // what was just read and returns the scroll to the start. On failure none of this runs.
    if (status)
        SetDocument(m_content);
    return status;
}

StreamStatus TBlockViewer::LoadFromTextFile(const QString &fileName)
{
    const StreamStatus status = m_content->loadFile(fileName, true);
    if (status)
        SetDocument(m_content);
    return status;
}

void TBlockViewer::LoadFromStream(QByteArrayView bytes)
{
    m_content->load(bytes);
    SetDocument(m_content);
}

StreamStatus TBlockViewer::SaveToFile(const QString &fileName) const
{
    // Content that is kept read-only is not written out; its notice is returned as the error and
    // the target file is not touched.
    if (m_content->isReadOnly())
        return StreamError { m_content->notice() };
    return m_content->document().saveToFile(fileName);
}

// --- properties -------------------------------------------------------------------------------------------

void TBlockViewer::SetScale(double scale)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    // An unchanged scale returns early and emits no signal.
    if (scale == m_settings.scale || !(scale > 0))
        return;
    m_settings.scale = scale;
    viewReset();
    emit viewSettingsChanged();
}

void TBlockViewer::SetGridKind(TGridKind kind)
{
    m_options.gridKind = kind;
    invalidateView();
}

void TBlockViewer::SetGridVSize(double size)
{
    m_options.gridVSize = size;
    invalidateView();
}

void TBlockViewer::SetGridHSize(double size)
{
    m_options.gridHSize = size;
    // The horizontal size is the one passed on to DrawingGlobals, here as well as in SetDocument.
    DrawingGlobals::setGridSize(size);
    invalidateView();
}

void TBlockViewer::SetShowAsOutlines(bool show)
{
    m_showAsOutlines = show;
    invalidateView();
}

void TBlockViewer::SetShowGrid(bool show)
{
    if (show == m_options.showGrid)
        return;
    m_options.showGrid = show;
    invalidateView();
    emit viewSettingsChanged();
}

void TBlockViewer::SetShowRulers(bool show)
{
    if (show == m_settings.showRulers)
        return;
    m_settings.showRulers = show;
    viewReset();
    emit viewSettingsChanged();
}

void TBlockViewer::SetViewKind(TViewKind kind)
{
    if (kind == m_settings.viewKind)
        return;
    m_settings.viewKind = kind;
    viewReset();
}

void TBlockViewer::SetUnitType(UnitType unit)
{
    if (unit == m_settings.unit)
        return;
    const UnitType old = m_settings.unit;
    // The grid keeps its physical spacing across a unit change: 1 inch becomes 25.4 in
    // millimetres. The old unit must be read before m_settings.unit is overwritten.
    m_options.gridHSize = DrawingUnits::convert(old, unit, m_options.gridHSize);
    m_options.gridVSize = DrawingUnits::convert(old, unit, m_options.gridVSize);
    m_content->document().setUnitType(unit);
    const QPointF scroll = m_geometry.scroll();
    m_settings.unit = unit;
    updateGeometry();
    m_geometry.setScroll(
        QPointF(DrawingUnits::convert(old, unit, scroll.x()), DrawingUnits::convert(old, unit, scroll.y())));
    viewReset();
}

PaperKind TBlockViewer::Paper() const
{
    return m_content->document().paper().kind();
}

void TBlockViewer::SetPaper(PaperKind kind)
{
    m_content->document().setPaperKind(kind);
    viewReset();
}

PaperOrientation TBlockViewer::Orientation() const
{
    return m_content->document().paper().orientation();
}

void TBlockViewer::SetOrientation(PaperOrientation orientation)
{
    m_content->document().paper().setOrientation(orientation);
    viewReset();
}

void TBlockViewer::SetSmooth(bool smooth)
{
    if (smooth == m_options.smooth)
        return;
    m_options.smooth = smooth;
    invalidateView();
    emit viewSettingsChanged();
}

// --- geometry ---------------------------------------------------------------------------------------------

QSizeF TBlockViewer::paperSize() const
{
    const PaperOptions &paper = m_content->document().paper();
    return QSizeF(paper.width(), paper.height());
}

// Recomputes the geometry from settings, paper and viewport size. The pixel size also goes to
// DrawingGlobals, outside this view, and because RenderBackBuffer calls this before each render,
// the value there matches the view being drawn.
void TBlockViewer::updateGeometry()
{
    m_geometry.update(m_settings, paperSize(), viewport()->size());
    DrawingGlobals::setPixelSize(m_geometry.pixelsToUnits(1));
}

// Order matters: the scroll is reset on the new geometry, and the bars are then set from the
// result. Use RefreshScrollRanges where the scroll position has to survive.
void TBlockViewer::viewReset()
{
    updateGeometry();
    m_geometry.resetScroll();
    updateScrollBars();
    invalidateView();
}

void TBlockViewer::RefreshScrollRanges()
{
    updateGeometry();
    updateScrollBars();
    invalidateView();
}

// Renders nothing itself. It marks the whole picture as outdated, and the next paintEvent or
// queued update renders it in full, so several setters in a row cost one render.
void TBlockViewer::invalidateView()
{
    m_backBufferStale = true;
    viewport()->update();
}

// The rulers take a strip at the left and top only, so the right and bottom edges stay those of
// the viewport.
QRect TBlockViewer::drawingArea() const
{
    const int rulers = m_geometry.rulerPixels();
    return viewport()->rect().adjusted(rulers, rulers, 0, 0);
}

QPointF TBlockViewer::ScreenToDocument(QPoint screen) const
{
    return m_geometry.screenToDocument(screen);
}

QPoint TBlockViewer::DocumentToScreen(QPointF page) const
{
    return m_geometry.documentToScreen(page);
}

QRect TBlockViewer::screenRectOf(double x1, double y1, double x2, double y2) const
{
    // The corners may come in any order. QRect counts both corner pixels, so (10, 10) and (50, 30)
    // give a rectangle 41 wide and 21 high.
    return QRect(DocumentToScreen(QPointF(x1, y1)), DocumentToScreen(QPointF(x2, y2))).normalized();
}

// --- rendering and repaints -------------------------------------------------------------------------------

void TBlockViewer::RenderBackBuffer(const QRegion *clip)
{
    const QSize wanted = viewport()->size() + QSize(kBackBufferMargin, kBackBufferMargin);
    if (m_backBuffer.size() != wanted) {
        m_backBuffer = QImage(wanted, QImage::Format_ARGB32_Premultiplied);
        m_backBuffer.fill(Qt::white);
        // A newly allocated picture holds nothing but white, so a clipped render would leave the
        // rest blank; dropping the clip forces a full one.
        clip = nullptr;
    }
    updateGeometry();
    ViewRenderer::render(m_backBuffer, m_geometry, m_content->document(), m_options, clip);
    // Only a full render makes the picture current. After a clipped one the flag keeps its value,
    // because the area outside the clip was not redrawn.
    if (!clip)
        m_backBufferStale = false;
    ++m_renderCount;
}

void TBlockViewer::RepaintAll()
{
    RenderBackBuffer();
    viewport()->update(drawingArea());
}

// Renders and schedules at once, without the queue. The clip is a pixel or more wider than the
// shape on each side, so that edges rounded to a neighbouring pixel are redrawn too.
void TBlockViewer::RepaintRect(double x1, double y1, double x2, double y2)
{
    const double pixel = DrawingGlobals::pixelSize();
    const QRegion clip(screenRectOf(x1 - pixel, y1 - pixel, x2 + pixel, y2 + pixel).adjusted(-1, -1, 1, 1));
    RenderBackBuffer(&clip);
    BlitRect(x1, y1, x2, y2);
}

void TBlockViewer::BlitRect(double x1, double y1, double x2, double y2)
{
    const QRect copy = screenRectOf(x1, y1, x2, y2).adjusted(-kCopyMargin, -kCopyMargin, kCopyMargin, kCopyMargin);
    // Cut to the drawing area, since the ruler strips are not copied from the picture but painted
    // directly in paintEvent.
    viewport()->update(copy.intersected(drawingArea()));
}

void TBlockViewer::PostRepaintAll()
{
    // The queue's answer decides whether a message is posted; requests for which it returns false
    // rely on an update that is already due.
    if (m_repaints.requestAll())
        postMessage(this, WindowMessages::WM_VIEWER_UPDATE);
}

void TBlockViewer::PostRepaintRect(double x1, double y1, double x2, double y2)
{
    const QRect rect
        = screenRectOf(x1, y1, x2, y2).adjusted(-kRequestMargin, -kRequestMargin, kRequestMargin, kRequestMargin);
    if (m_repaints.requestRect(rect))
        postMessage(this, WindowMessages::WM_VIEWER_UPDATE);
}

bool TBlockViewer::event(QEvent *event)
{
    if (const auto *message = WindowMessageEvent::from(event)) {
        if (message->message() == WindowMessages::WM_VIEWER_UPDATE) {
            handleViewerUpdate();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TBlockViewer::handleViewerUpdate()
{
    RepaintQueue::Batch batch = m_repaints.takeBatch();
    // One update takes everything that is queued, so a later message can find nothing left to do.
    if (batch.isEmpty())
        return;
    // Queued rectangles were turned into pixels when requested. If the view was scrolled or zoomed
    // since, they point at the wrong place, but invalidateView has then set the stale flag and the
    // full repaint covers them.
    if (batch.full || m_backBufferStale) {
        RepaintAll();
        return;
    }
    const QRect area = drawingArea();
    const QRegion clip = batch.clip.intersected(area);
    // One render covers the union of the requests, while the loop below schedules each rectangle
    // on its own, so the space between distant ones is not copied.
    RenderBackBuffer(&clip);
    for (const QRect &copy : std::as_const(batch.copies))
        viewport()->update(copy.intersected(area));
}

void TBlockViewer::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    // Must come before the copy below, which would otherwise show the outdated picture.
    if (m_backBufferStale)
        RenderBackBuffer();
    const QRect area = drawingArea();
    const QRect copy = event->rect().intersected(area);
    // Source and target are the same rectangle: the picture's origin is the viewport's origin, so
    // pixels are copied one to one without scaling.
    painter.drawImage(copy, m_backBuffer, copy);
    if (m_settings.showRulers)
        RulerPainter::paint(painter, m_geometry, viewport()->size(), m_marker);
    // Drawn last, and into the viewport rather than the picture, so it lies on top and is repeated
    // with each paint.
    paintNotice(painter);
}

void TBlockViewer::paintNotice(QPainter &painter)
{
    const QString notice = m_content->notice();
    if (notice.isEmpty())
        return;
    const QRect area = drawingArea();
    const QRect line(area.left(), area.top(), area.width(), painter.fontMetrics().height() + 6);
    painter.fillRect(line, QColor(255, 255, 225));
    painter.setPen(Qt::black);
    painter.drawText(line.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, notice);
}

// --- rulers -----------------------------------------------------------------------------------------------

// --- input ------------------------------------------------------------------------------------------------

void TBlockViewer::mouseMoveEvent(QMouseEvent *event)
{
    // Remembered for RulerPainter, which gets it in paintEvent. Only the two ruler strips are
    // scheduled, so moving the mouse does not render the drawing again.
    m_marker = event->position().toPoint();
    if (m_settings.showRulers) {
        const int rulers = ViewGeometry::kRulerPixels;
        viewport()->update(QRect(0, 0, viewport()->width(), rulers));
        viewport()->update(QRect(0, 0, rulers, viewport()->height()));
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void TBlockViewer::wheelEvent(QWheelEvent *event)
{
    const int direction = m_wheel.add(event->angleDelta().y(), QApplication::wheelScrollLines());
    if (direction != 0)
        ScrollBy(0, -direction);
    // Accepted even when nothing scrolled, so that the wheel does not go on to a parent widget.
    event->accept();
}

void TBlockViewer::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateGeometry();
    updateScrollBars();
    invalidateView();
}

// --- scrolling --------------------------------------------------------------------------------------------

void TBlockViewer::ScrollBy(double dx, double dy)
{
    // Both directions are applied before anything is refreshed, so a diagonal scroll updates the
    // bars and the picture once, and a scroll that moves nothing costs no repaint.
    bool changed = false;
    for (const auto &[orientation, distance] : { std::pair { Qt::Horizontal, dx }, std::pair { Qt::Vertical, dy } }) {
        if (m_geometry.scrollBy(orientation, distance))
            changed = true;
    }
    if (!changed)
        return;
    updateScrollBars();
    invalidateView();
}

void TBlockViewer::ScrollTo(Qt::Orientation orientation, int barValue)
{
    if (!m_geometry.scrollTo(orientation, barValue))
        return;
    updateScrollBars();
    invalidateView();
}

void TBlockViewer::updateScrollBars()
{
    setBar(Qt::Horizontal);
    setBar(Qt::Vertical);
}

void TBlockViewer::setBar(Qt::Orientation orientation)
{
    QScrollBar *bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    const ViewGeometry::ScrollBarValues values = m_geometry.scrollBar(orientation);
    // Setting the range or value makes the bar emit valueChanged. While this flag is true the
    // handlers from the constructor ignore it; otherwise the update would scroll the view again.
    // The rollback restores the flag on leaving.
    const QScopedValueRollback<bool> updating(m_updatingBars, true);
    // A Qt bar's maximum is its last position, not the content's length: with a maximum of 1000
    // and a page of 300 it runs from 0 to 700. If the page is larger than the content, the range
    // collapses to 0.
    bar->setRange(0, std::max(0, values.maximum - values.page));
    bar->setPageStep(values.page);
    bar->setSingleStep(int(ViewGeometry::kScrollBarFactor));
    bar->setValue(values.position);
}
