// Panning a scroll area with the middle mouse button: the view scrolls towards the pointer while held.
#include "ui/middlebuttonpanner.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <cstdlib>

namespace {

// Within this many pixels of the anchor the cursor shows all directions.
constexpr int StillRadius = 7;
// Beyond this many pixels an offset counts in a diagonal's second direction.
constexpr int DiagonalThreshold = 8;

} // namespace

PanCursor panCursorFor(int dx, int dy)
{
    if (std::abs(dx) <= StillRadius && std::abs(dy) <= StillRadius)
        return PanCursor::MoveAll;
    const bool up = dy < -DiagonalThreshold;
    const bool level = dy < DiagonalThreshold + 1;
    if (dx < -DiagonalThreshold)
        return up ? PanCursor::MoveNW : (level ? PanCursor::MoveW : PanCursor::MoveSW);
    if (dx < DiagonalThreshold + 1)
        return dy < 0 ? PanCursor::MoveN : PanCursor::MoveS;
    return up ? PanCursor::MoveNE : (level ? PanCursor::MoveE : PanCursor::MoveSE);
}

MiddleButtonPanner::MiddleButtonPanner(QAbstractScrollArea *area, int verticalStep)
    : QObject(area)
    , m_area(area)
    , m_verticalStep(std::max(verticalStep, 1))
{
    connect(&m_timer, &ClockTimer::timeout, this, &MiddleButtonPanner::panStep);
    area->viewport()->installEventFilter(this);
}

bool MiddleButtonPanner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_area->viewport())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::MiddleButton || m_panning)
            break;
        m_anchor = m_last = mouse->position().toPoint();
        rememberCursor();
        m_panning = true;
        m_timer.start(PanInterval);
        showCursor();
        return true; // the middle button pans here rather than pasting
    }
    case QEvent::MouseMove:
        m_last = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (m_panning) {
            showCursor();
            return true; // the view would put its own cursor (a link's hand, the I-beam) over the pan cursor
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_panning) {
            stop();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void MiddleButtonPanner::panStep()
{
    const QPoint offset = m_last - m_anchor;
    QScrollBar *vertical = m_area->verticalScrollBar();
    QScrollBar *horizontal = m_area->horizontalScrollBar();
    vertical->setValue(vertical->value() + offset.y() / m_verticalStep);
    horizontal->setValue(horizontal->value() + offset.x());
    showCursor();
}

void MiddleButtonPanner::showCursor()
{
    const QPoint offset = m_last - m_anchor;
    m_area->viewport()->setCursor(PanCursorPictures::cursor(panCursorFor(offset.x(), offset.y())));
}

void MiddleButtonPanner::rememberCursor()
{
    QWidget *viewport = m_area->viewport();
    m_cursorBefore.reset();
    if (viewport->testAttribute(Qt::WA_SetCursor))
        m_cursorBefore = viewport->cursor();
}

// The view's own cursor (the text editor's I-beam) comes back.
void MiddleButtonPanner::stop()
{
    m_panning = false;
    m_timer.stop();
    if (m_cursorBefore)
        m_area->viewport()->setCursor(*m_cursorBefore);
    else
        m_area->viewport()->unsetCursor();
}
