// Connects a range bar's state to the widget that shows it: repaints, the repeat timer and mouse input.
#include "ui/rangebarcontroller.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

// The widget is also the QObject parent and so deletes the controller; the callbacks below can use
// m_widget as long as the controller lives.
RangeBarController::RangeBarController(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
    m_core.repaintRequested = [this] { m_widget->update(); };
    m_core.changed = [this](bool userChange) { emit positionChanged(userChange); };
    // The core only asks for an interval, and each timeout goes back into timerTick(), which may
    // ask for another: a held button goes from 600 ms to 100 ms at the first tick.
    m_core.timerChanged = [this](int intervalMs) {
        if (intervalMs > 0)
            m_timer.start(intervalMs);
        else
            m_timer.stop();
    };
    connect(&m_timer, &ClockTimer::timeout, this, [this] { m_core.timerTick(); });
}

QPoint RangeBarController::clientPoint(const QMouseEvent *event) const
{
    const int frame = m_core.FrameWidth();
    // A single frame is 1 pixel wide, so widget point (0, 0) becomes (-1, -1), outside the client
    // area and in no zone.
    return event->position().toPoint() - QPoint(frame, frame);
}

void RangeBarController::press(QMouseEvent *event)
{
    takeThemedStyle();
    m_core.mousePress(clientPoint(event), event->button() == Qt::LeftButton);
    event->accept();
}

void RangeBarController::move(QMouseEvent *event)
{
    takeThemedStyle();
    m_core.mouseMove(clientPoint(event));
    event->accept();
}

void RangeBarController::release(QMouseEvent *event)
{
    m_core.mouseRelease();
    event->accept();
}

void RangeBarController::takeThemedStyle()
{
    // setStyle() requests a repaint even for an unchanged style, and paint() comes through here,
    // so without the comparison each paint would ask for the next.
    if (m_followsTheme && m_core.style() != themedRangeBarStyle())
        m_core.setStyle(themedRangeBarStyle());
}

void RangeBarController::setColors(const RangeBarColorSettings &colors)
{
    m_colors = colors;
    m_widget->update();
}

void RangeBarController::setBackground(TRBBackgnd background)
{
    if (background == m_background)
        return;
    m_background = background;
    m_widget->update();
}

void RangeBarController::setShowHandleGrip(bool show)
{
    if (show == m_showHandleGrip)
        return;
    m_showHandleGrip = show;
    m_widget->update();
}

void RangeBarController::paint(QPainter &painter)
{
    takeThemedStyle();
    const RangeBarColors colors = resolveRangeBarColors(m_colors, m_followsTheme);
    RangeBarPainter barPainter(m_core, colors, m_background, m_showHandleGrip);
    const int frame = m_core.FrameWidth();
    if (frame > 0)
        barPainter.paintBorder(painter, m_widget->rect());
    // The border is drawn in widget coordinates, so it must come before the shift to the core's
    // client coordinates.
    painter.translate(frame, frame);
    barPainter.paint(painter);
}
