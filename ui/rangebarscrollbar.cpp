// The scroll bar of every scroll area: a QScrollBar that looks and behaves as a theme-following range bar.
#include "ui/rangebarscrollbar.h"

#include "ui/themecolors.h"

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
    core.SetRangeAndWindow(maximum() - minimum() + window, window);
    core.setIncrement(singleStep());
    if (!m_applyingUserChange)
        core.SetPosition(float(value() - minimum()));
    update();
}

void RangeBarScrollBar::applyUserPosition()
{
    m_applyingUserChange = true;
    setValue(minimum() + m_controller->core().PositionAsInteger());
    m_applyingUserChange = false;
}

void RangeBarScrollBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_controller->paint(painter, {}, bgPattern, true);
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

void installRangeBars(QAbstractScrollArea *area)
{
    if (!qobject_cast<RangeBarScrollBar *>(area->verticalScrollBar()))
        area->setVerticalScrollBar(new RangeBarScrollBar(Qt::Vertical));
    if (!qobject_cast<RangeBarScrollBar *>(area->horizontalScrollBar()))
        area->setHorizontalScrollBar(new RangeBarScrollBar(Qt::Horizontal));
    area->setCornerWidget(new ThemedCornerSquare);
}
