// The scroll bar of every scroll area: a QScrollBar that looks and behaves as a theme-following range bar.
#include "ui/rangebarscrollbar.h"

#include "ui/themecolors.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The square where a horizontal and a vertical bar meet, in the theme's face when it paints.
class ThemedCornerSquare : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), colorToQColor(ThemeColors.BtnFace)); }
};

} // namespace

RangeBarScrollBar::RangeBarScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
    , m_controller(new RangeBarController(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_controller->setFollowsTheme(true);
    RangeBarCore &core = m_controller->core();
    core.setBorderStyle(RangeBarBorder::None);
    core.setKind(orientation);
    connect(m_controller, &RangeBarController::positionChanged, this, [this](bool userChange) {
        if (userChange)
            applyUserPosition();
    });
    syncFromSlider();
}

QSize RangeBarScrollBar::sizeHint() const
{
    return orientation() == Qt::Horizontal ? QSize(4 * Thickness, Thickness) : QSize(Thickness, 4 * Thickness);
}

QSize RangeBarScrollBar::minimumSizeHint() const
{
    return orientation() == Qt::Horizontal ? QSize(2 * Thickness, Thickness) : QSize(Thickness, 2 * Thickness);
}

void RangeBarScrollBar::setArrowStep(ArrowStep step, int units)
{
    m_arrowStep = step;
    m_fixedStep = std::max(units, 1);
    syncFromSlider();
}

int RangeBarScrollBar::arrowIncrement() const
{
    switch (m_arrowStep) {
    case ArrowStep::Page:
        return std::max(pageStep(), 1);
    case ArrowStep::Fixed:
        return m_fixedStep;
    case ArrowStep::SingleStep:
        break;
    }
    return singleStep();
}

void RangeBarScrollBar::sliderChange(SliderChange change)
{
    QScrollBar::sliderChange(change);
    if (change == SliderOrientationChange)
        m_controller->core().setKind(orientation());
    syncFromSlider();
}

void RangeBarScrollBar::syncFromSlider()
{
    RangeBarCore &core = m_controller->core();
    // A page step of 0 would make the bar's own length the window; one unit is the closest meaning.
    const int window = std::max(pageStep(), 1);
    const int range = maximum() - minimum() + window;
    const bool resized = range != core.Range() || window != core.effectiveWindow();
    core.SetRangeAndWindow(range, window);
    core.setIncrement(arrowIncrement());
    if (!m_applyingUserChange) {
        // A centring bar keeps the middle of what it shows when its range or window changes: the slider follows it.
        if (resized && core.centring())
            setValue(minimum() + core.PositionAsInteger());
        else
            core.SetPosition(float(value() - minimum()));
    }
    update();
}

void RangeBarScrollBar::applyUserPosition()
{
    const int wanted = minimum() + m_controller->core().PositionAsInteger();
    const TRBHitZone pressed = m_controller->core().pressedZone();
    m_applyingUserChange = true;
    // A press on the track is the slider's page action, as on the platform's bar: a view that sets its own page
    // in answer to that action keeps it, and the handle goes where the view put it.
    if ((pressed == hzPrevTrack || pressed == hzNextTrack) && wanted != value()) {
        triggerAction(wanted > value() ? SliderPageStepAdd : SliderPageStepSub);
        m_applyingUserChange = false;
        m_controller->core().SetPosition(float(value() - minimum()));
        return;
    }
    setValue(wanted);
    m_applyingUserChange = false;
}

void RangeBarScrollBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_controller->paint(painter);
}

void RangeBarScrollBar::resizeEvent(QResizeEvent *)
{
    m_controller->core().resize(size());
}

void RangeBarScrollBar::mousePressEvent(QMouseEvent *event)
{
    m_controller->press(event);
}

void RangeBarScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    m_controller->move(event);
}

void RangeBarScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    m_controller->release(event);
}

void RangeBarScrollBar::leaveEvent(QEvent *event)
{
    QScrollBar::leaveEvent(event);
    m_controller->core().mouseLeft();
}

void RangeBarScrollBar::changeEvent(QEvent *event)
{
    QScrollBar::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        m_controller->core().setEnabled(isEnabled());
}

// The native bar's menu ("Scroll here", ...) is not part of the range bar.
void RangeBarScrollBar::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

namespace {

// Only the platform's own bar gives way; a bar of a class of its own (a range bar already) stays.
bool isPlainBar(const QScrollBar *bar)
{
    return bar->metaObject() == &QScrollBar::staticMetaObject;
}

// An item view follows its bars' values for more than scrolling (fetching more rows at the end, the row under the
// pointer); the replaced bar took that connection with it.
void connectItemView(QAbstractScrollArea *area, QScrollBar *bar, Qt::Orientation orientation)
{
    if (!qobject_cast<QAbstractItemView *>(area))
        return;
    if (orientation == Qt::Vertical)
        QObject::connect(bar, SIGNAL(valueChanged(int)), area, SLOT(verticalScrollbarValueChanged(int)));
    else
        QObject::connect(bar, SIGNAL(valueChanged(int)), area, SLOT(horizontalScrollbarValueChanged(int)));
}

bool replacePlainBar(QAbstractScrollArea *area, Qt::Orientation orientation)
{
    const bool vertical = orientation == Qt::Vertical;
    if (!isPlainBar(vertical ? area->verticalScrollBar() : area->horizontalScrollBar()))
        return false;
    auto *bar = new RangeBarScrollBar(orientation);
    if (vertical)
        area->setVerticalScrollBar(bar);
    else
        area->setHorizontalScrollBar(bar);
    connectItemView(area, bar, orientation);
    return true;
}

} // namespace

void installRangeBars(QAbstractScrollArea *area)
{
    const bool vertical = replacePlainBar(area, Qt::Vertical);
    const bool horizontal = replacePlainBar(area, Qt::Horizontal);
    // An area that was given its bars before keeps the corner it chose then.
    if ((vertical || horizontal) && !area->cornerWidget())
        area->setCornerWidget(new ThemedCornerSquare);
}

void setArrowSteps(QAbstractScrollArea *area, RangeBarScrollBar::ArrowStep step, int units)
{
    for (QScrollBar *bar : { area->verticalScrollBar(), area->horizontalScrollBar() })
        if (auto *rangeBar = qobject_cast<RangeBarScrollBar *>(bar))
            rangeBar->setArrowStep(step, units);
}

void stepHorizontalArrowsAsVertical(QAbstractScrollArea *area)
{
    if (auto *bar = qobject_cast<RangeBarScrollBar *>(area->horizontalScrollBar()))
        bar->setArrowStep(RangeBarScrollBar::ArrowStep::Fixed, area->verticalScrollBar()->singleStep());
}
