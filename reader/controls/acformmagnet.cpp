// TacFormMagnet: the window magnet of the reader's main window.
#include "reader/controls/acformmagnet.h"

#include <QApplication>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// of() finds a window's magnet by this name, so the constructor must set it.
const QString MagnetName = QStringLiteral("acFormMagnet");

} // namespace

TacFormMagnet::TacFormMagnet(QWidget *form)
    : WindowMagnet(form)
{
    setObjectName(MagnetName);
}

TacFormMagnet *TacFormMagnet::of(const QWidget *form)
{
    return form ? form->findChild<TacFormMagnet *>(MagnetName, Qt::FindDirectChildrenOnly) : nullptr;
}

// Snaps only on the change from off to on; setting it active again moves nothing.
void TacFormMagnet::setActive(bool active)
{
    const bool switchedOn = active && !m_active;
    m_active = active;
    if (switchedOn)
        SnapNow();
}

void TacFormMagnet::SnapNow()
{
    if (!snappingSupported() || !window()->isVisible())
        return;
    const QPoint corrected = correctedPosition(window()->frameGeometry());
    if (corrected != window()->frameGeometry().topLeft()) {
        // While m_placing is set, a Move event caused by this step does not call OnDragMove, which
        // is meant for the user's dragging.
        m_placing = true;
        window()->move(corrected);
        m_placing = false;
    }
}

// Wraps the base class's correction in the same mark as SnapNow.
void TacFormMagnet::correctPosition()
{
    m_placing = true;
    WindowMagnet::correctPosition();
    m_placing = false;
}

bool TacFormMagnet::correctionWanted() const
{
    return m_active;
}

// Works out where the frame should go. The index given to accept is a place in targets, so places
// must be filled in the same order, one entry for each target.
QPoint TacFormMagnet::correctedPosition(const QRect &frame) const
{
    // The glued windows are no targets while the place is worked out; the move ends once the window is there.
    const std::vector<TacFormMagnet *> targets = targetMagnets();
    std::vector<TMagnetRect> places;
    for (const TacFormMagnet *target : targets)
        places.push_back(TMagnetRect::of(target->window()->frameGeometry()));
    const auto accept = [&](std::size_t target) { return accepts(OnMagnet, targets[target]->window()); };
    const QPoint snapped = MagnetSnap(TMagnetRect::of(frame), area(), places, Settings, accept).topLeft();
    // The end of the move is queued, not called: it runs from the event loop after the caller has
    // placed the window, so the glued windows still follow that last step.
    if (m_moving)
        QMetaObject::invokeMethod(const_cast<TacFormMagnet *>(this), &TacFormMagnet::moveEnded, Qt::QueuedConnection);
    return snapped;
}

// With no handler set the window is accepted; a handler can refuse it by setting the flag to
// false.
bool TacFormMagnet::accepts(
    const std::function<void(TacFormMagnet *, QWidget *, bool &)> &handler, QWidget *other) const
{
    bool accepted = true;
    if (handler)
        handler(const_cast<TacFormMagnet *>(this), other, accepted);
    return accepted;
}

// Falls back to WorkArea when full screen is asked for but there is no primary screen.
TMagnetRect TacFormMagnet::area() const
{
    if (Area == TMagnetArea::FullScreen) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return TMagnetRect::of(screen->geometry());
    }
    return TMagnetRect::of(WorkArea);
}

// Other visible top-level windows whose magnet is switched on; they can be snapped to or glued.
std::vector<TacFormMagnet *> TacFormMagnet::otherActiveMagnets() const
{
    std::vector<TacFormMagnet *> magnets;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        TacFormMagnet *magnet = of(other);
        if (other != window() && other->isVisible() && magnet && magnet->Active())
            magnets.push_back(magnet);
    }
    return magnets;
}

std::vector<TacFormMagnet *> TacFormMagnet::targetMagnets() const
{
    // The glued windows move with this one: they are no targets.
    const std::vector<TacFormMagnet *> glued = gluedMagnets();
    std::vector<TacFormMagnet *> targets;
    for (TacFormMagnet *magnet : otherActiveMagnets()) {
        // A glued window keeps its distance from this one, so snapping to it would chase a target
        // that moves along.
        if (std::find(glued.begin(), glued.end(), magnet) == glued.end())
            targets.push_back(magnet);
    }
    return targets;
}

std::vector<TacFormMagnet *> TacFormMagnet::gluedMagnets() const
{
    std::vector<TacFormMagnet *> magnets;
    for (const TGluedWindow &glued : m_glued) {
        // An entry whose magnet is null is passed over, here and in the other loops over m_glued.
        if (glued.magnet)
            magnets.push_back(glued.magnet);
    }
    return magnets;
}

bool TacFormMagnet::FormTopmost() const
{
    return window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TacFormMagnet::setFormTopmost(bool topmost)
{
    if (topmost == FormTopmost())
        return;
    // The window that is there takes the flag (the window manager is asked to keep it above); setting it through
    // the widget would put a new native window in its place, shown anew with the keyboard taken.
    window()->overrideWindowFlags(window()->windowFlags().setFlag(Qt::WindowStaysOnTopHint, topmost));
    // There is no native window until the widget is first created; then only the widget's flags
    // are set.
    if (QWindow *handle = window()->windowHandle())
        handle->setFlag(Qt::WindowStaysOnTopHint, topmost);
}

bool TacFormMagnet::dragsByClientArea(QEvent *event) const
{
    if (!FormDragable || event->type() != QEvent::MouseButtonPress)
        return false;
    const auto *press = static_cast<QMouseEvent *>(event);
    // Only a left press on the form's bare surface counts, not one on a child widget.
    // startSystemMove comes last because it begins the drag; if it returns false, the press takes
    // its usual way.
    return press->button() == Qt::LeftButton && !window()->childAt(press->position().toPoint())
        && window()->windowHandle() && window()->windowHandle()->startSystemMove();
}

bool TacFormMagnet::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the press, since the system has taken over the drag.
    if (watched == window() && dragsByClientArea(event))
        return true;
    if (watched == window() && event->type() == QEvent::Move) {
        // Moved along by the window it is glued to: no snapping of its own.
        if (m_movedByGlue)
            return false;
        if (m_active && !m_placing && OnDragMove)
            OnDragMove(this);
        if (Settings.Glue && m_active) {
            const auto *move = static_cast<QMoveEvent *>(event);
            const QRect frame = window()->frameGeometry();
            if (!m_moving) {
                // The event comes after the window has moved, so the frame is shifted back to its
                // earlier place: moved from x 100 to 110, it is shifted by -10. Windows are
                // compared with the place they touched before the move, and only at the move's
                // first event.
                buildGlueList(TMagnetRect::of(frame.translated(move->oldPos() - move->pos())));
                m_moving = true;
            }
            moveGluedWindows(frame.topLeft());
        }
    }
    return WindowMagnet::eventFilter(watched, event);
}

// Windows that share an edge position with the frame are glued unless OnGlue refuses. Each is kept
// with its offset from the frame's top left corner.
void TacFormMagnet::buildGlueList(const TMagnetRect &frame)
{
    releaseGluedWindows();
    for (TacFormMagnet *magnet : otherActiveMagnets()) {
        const TMagnetRect other = TMagnetRect::of(magnet->window()->frameGeometry());
        const bool touches = other.top == frame.bottom || other.left == frame.right || other.bottom == frame.top
            || other.right == frame.left;
        if (touches && accepts(OnGlue, magnet->window()))
            m_glued.push_back({ magnet, other.topLeft() - frame.topLeft() });
    }
}

void TacFormMagnet::moveGluedWindows(QPoint frameTopLeft)
{
    for (const TGluedWindow &glued : m_glued) {
        if (!glued.magnet)
            continue;
        // The mark is set before the move, so the other window's filter sees it and neither snaps
        // nor moves windows of its own. It stays set until releaseGluedWindows.
        glued.magnet->m_movedByGlue = true;
        // Places come from the stored offset, not from steps added up, so no drift builds up: with
        // offset (300, 0) and the frame at (110, 105), the window goes to (410, 105).
        glued.magnet->window()->move(frameTopLeft + glued.offset);
    }
}

// Clears the marks before the list, since afterwards the marked windows could no longer be reached
// and would go on ignoring their own moves.
void TacFormMagnet::releaseGluedWindows()
{
    for (const TGluedWindow &glued : m_glued) {
        if (glued.magnet)
            glued.magnet->m_movedByGlue = false;
    }
    m_glued.clear();
}

void TacFormMagnet::moveEnded()
{
    // The snapped place may still move the window once more; that move starts with a new glue list.
    m_moving = false;
    releaseGluedWindows();
}
