// TZarnPaint: painting the canvas, forwarding the mouse and keeping the scroll bars.
#include "zarnpaint.h"

#include "ui/rangebarscrollbar.h"
#include "ui/rangebartheme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>

namespace {

constexpr int EdgeShadow = 3;
const QColor EdgeColor(0x70, 0x70, 0x70);
const QColor EdgeShadowColor(0x40, 0x40, 0x40, 0x60);

} // namespace

TZarnPaint::TZarnPaint(QWidget *parent)
    : TZarnPaint(std::make_shared<PaintCanvas>(), parent)
{
}

TZarnPaint::TZarnPaint(std::shared_ptr<PaintCanvas> canvas, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_canvas(std::move(canvas))
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(false);
    connectBarActions();
    connectCanvas();
    m_canvas->setViewSize(viewport()->size());
}

TZarnPaint::~TZarnPaint()
{
    m_canvas->onRepaint = nullptr;
    m_canvas->OnColorPicked = m_hostColorPicked;
    m_canvas->OnPaintChange = m_hostPaintChange;
}

void TZarnPaint::connectCanvas()
{
    // The canvas may already tell a host of its changes (a page's wiring): the widget tells it too, and gives
    // its callbacks back when it goes.
    m_hostColorPicked = m_canvas->OnColorPicked;
    m_hostPaintChange = m_canvas->OnPaintChange;
    m_canvas->onRepaint = [this] {
        UpdateScrollBars();
        viewport()->update();
    };
    m_canvas->OnColorPicked = [this] {
        if (m_hostColorPicked)
            m_hostColorPicked();
        emit colorPicked();
    };
    m_canvas->OnPaintChange = [this] {
        if (m_hostPaintChange)
            m_hostPaintChange();
        emit paintChanged();
    };
}

void TZarnPaint::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), colorToQColor(m_canvas->Color));
    const QImage &picture = m_canvas->picture();
    if (!picture.isNull()) {
        const QRect placed(m_canvas->offset(), m_canvas->onScreenSize());
        paintEdge(painter, placed);
        painter.drawImage(placed, picture);
    }
    if (m_canvas->selectionVisible())
        paintSelection(painter);
}

// A frame and a shadow show where the picture ends, whatever the colour around it. The shadow lies only beside the
// picture: a see-through picture shows the colour around it, not the shadow.
void TZarnPaint::paintEdge(QPainter &painter, const QRect &placed)
{
    const QRegion shadow = QRegion(placed.translated(EdgeShadow, EdgeShadow)).subtracted(QRegion(placed));
    for (const QRect &part : shadow)
        painter.fillRect(part, EdgeShadowColor);
    painter.setPen(EdgeColor);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(placed.adjusted(-1, -1, 0, 0));
}

void TZarnPaint::paintSelection(QPainter &painter)
{
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_canvas->selectionInView());
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    const double half = PaintCanvas::HandleSide / 2.0;
    for (const QPointF &handle : m_canvas->selectionHandles())
        painter.drawRect(
            QRectF(handle - QPointF(half, half), QSizeF(PaintCanvas::HandleSide, PaintCanvas::HandleSide)));
}

void TZarnPaint::resizeEvent(QResizeEvent *event)
{
    connectBarActions();
    QAbstractScrollArea::resizeEvent(event);
    m_canvas->setViewSize(viewport()->size());
}

// A change of theme reaches the view as a new palette or style: its range bars take the theme's style.
void TZarnPaint::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::PaletteChange || type == QEvent::ApplicationPaletteChange || type == QEvent::StyleChange)
        takeThemedBarStyle();
}

void TZarnPaint::takeThemedBarStyle()
{
    // Only a view that scrolls with range bars already: the theme gives them when it is chosen.
    if (!qobject_cast<RangeBarScrollBar *>(horizontalScrollBar())
        || !qobject_cast<RangeBarScrollBar *>(verticalScrollBar()))
        return;
    TArrowBarAccess bars = ScrollBars();
    if (bars.Style() != themedRangeBarStyle())
        bars.setStyle(themedRangeBarStyle());
}

void TZarnPaint::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    m_canvas->mouseDown(event->button(), event->position().toPoint());
}

// The scroll area would drop it.
void TZarnPaint::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void TZarnPaint::mouseMoveEvent(QMouseEvent *event)
{
    m_canvas->mouseMove(event->buttons(), event->position().toPoint());
}

void TZarnPaint::mouseReleaseEvent(QMouseEvent *)
{
    m_canvas->mouseUp();
}

void TZarnPaint::scrollContentsBy(int, int)
{
    barMoved();
}

void TZarnPaint::connectBarActions()
{
    const std::pair<Qt::Orientation, QScrollBar *> bars[]
        = { { Qt::Horizontal, horizontalScrollBar() }, { Qt::Vertical, verticalScrollBar() } };
    for (const auto &[orientation, bar] : bars) {
        QPointer<QScrollBar> &connected = m_actionBars[orientation == Qt::Horizontal ? 0 : 1];
        if (connected == bar)
            continue;
        connected = bar;
        if (auto *rangeBar = qobject_cast<RangeBarScrollBar *>(bar))
            rangeBar->controller().core().setCentring(m_keepsMiddle);
        connect(bar, &QScrollBar::actionTriggered, this,
            [this, orientation = orientation](int action) { barAction(orientation, action); });
    }
}

void TZarnPaint::setKeepsMiddle(bool keeps)
{
    m_keepsMiddle = keeps;
    for (QScrollBar *bar : { horizontalScrollBar(), verticalScrollBar() })
        if (auto *rangeBar = qobject_cast<RangeBarScrollBar *>(bar))
            rangeBar->controller().core().setCentring(keeps);
}

void TZarnPaint::barAction(Qt::Orientation orientation, int action)
{
    int delta = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        delta = -PaintCanvas::LineStep;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        delta = PaintCanvas::LineStep;
        break;
    case QAbstractSlider::SliderPageStepSub:
    case QAbstractSlider::SliderToMinimum:
        delta = -PaintCanvas::PageStep;
        break;
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderToMaximum:
        delta = PaintCanvas::PageStep;
        break;
    default:
        return;
    }
    QScrollBar *bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    const QPoint scroll = m_canvas->scrollPosition();
    bar->setSliderPosition((orientation == Qt::Horizontal ? scroll.x() : scroll.y()) + delta);
}

void TZarnPaint::barMoved()
{
    if (m_updatingBars)
        return;
    const QPoint scroll = m_canvas->scrollPosition();
    const bool horizontal = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    const bool vertical = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    m_canvas->ScrollTo(
        horizontal ? horizontalScrollBar()->value() : scroll.x(), vertical ? verticalScrollBar()->value() : scroll.y());
}

TArrowBarAccess TZarnPaint::ScrollBars()
{
    // The theme gives every scroll area range bars; a view made before the theme was chosen takes them now.
    installRangeBars(this);
    connectBarActions();
    return TArrowBarAccess(
        static_cast<RangeBarScrollBar *>(horizontalScrollBar()), static_cast<RangeBarScrollBar *>(verticalScrollBar()));
}

void TZarnPaint::UpdateScrollBars()
{
    if (m_updatingBars)
        return;
    connectBarActions();
    m_updatingBars = true;
    const QSize onScreen = m_canvas->onScreenSize();
    const QPoint scroll = m_canvas->scrollPosition();
    const QPoint shown(setBar(Qt::Horizontal, onScreen.width(), viewport()->width(), scroll.x()),
        setBar(Qt::Vertical, onScreen.height(), viewport()->height(), scroll.y()));
    m_updatingBars = false;
    if (shown != scroll)
        m_canvas->ScrollTo(shown.x(), shown.y());
}

// The scroll position the bar shows: the canvas's, or, when only the view's size changed under a bar that keeps
// its centre (a picture view's), the position that keeps the middle of the view on the same place of the picture.
int TZarnPaint::setBar(Qt::Orientation orientation, int onScreen, int page, int position)
{
    const bool scrollable = onScreen > page;
    if (orientation == Qt::Horizontal)
        setHorizontalScrollBarPolicy(scrollable ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    else
        setVerticalScrollBarPolicy(scrollable ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (!scrollable)
        return position;
    QScrollBar *bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    const auto *rangeBar = qobject_cast<RangeBarScrollBar *>(bar);
    const bool keepsCentre = rangeBar && rangeBar->core().centring() && bar->maximum() + bar->pageStep() == onScreen
        && bar->pageStep() != page;
    bar->setRange(0, onScreen - page);
    bar->setPageStep(page);
    bar->setSingleStep(PaintCanvas::LineStep);
    if (!keepsCentre) {
        bar->setValue(position);
        return position;
    }
    return bar->value();
}
