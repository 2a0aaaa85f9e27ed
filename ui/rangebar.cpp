// TRangeBar: the program's own scroll-bar control, with arrow buttons, a track and a draggable handle.
#include "ui/rangebar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
constexpr QSize DefaultSize(100, 16);
}

TRangeBar::TRangeBar(QWidget *parent)
    : QWidget(parent)
    , m_controller(new RangeBarController(this))
{
    // Qt does not erase the widget before paintEvent, so the painter has to cover the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is held, and the core could never
    // notice hovering.
    setMouseTracking(true);
    resize(DefaultSize);
    core().resize(DefaultSize);
    connect(m_controller, &RangeBarController::positionChanged, this, [this](bool userChange) {
        emit changed();
        if (userChange)
            emit userChanged();
    });
}

TRBStyle TRangeBar::Style() const
{
    return core().style();
}

void TRangeBar::setBorderStyle(RangeBarBorder border)
{
    core().setBorderStyle(border);
    core().resize(size());
}

void TRangeBar::followTheme()
{
    m_controller->setFollowsTheme(true);
    update();
}

void TRangeBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_controller->paint(painter);
}

void TRangeBar::resizeEvent(QResizeEvent *)
{
    core().resize(size());
}

void TRangeBar::mousePressEvent(QMouseEvent *event)
{
    m_controller->press(event);
}

void TRangeBar::mouseMoveEvent(QMouseEvent *event)
{
    m_controller->move(event);
}

void TRangeBar::mouseReleaseEvent(QMouseEvent *event)
{
    m_controller->release(event);
}

void TRangeBar::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // Sideways movement counts only when there is no vertical turn: a delta of (-120, 0) is passed
    // on as -120.
    core().wheel(delta.y() != 0 ? delta.y() : delta.x());
    event->accept();
}

void TRangeBar::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // No moves arrive from outside, so the core's last mouse point would stay inside the bar and
    // its hover watch would not end by itself.
    core().mouseLeft();
}

void TRangeBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        core().setEnabled(isEnabled());
}
