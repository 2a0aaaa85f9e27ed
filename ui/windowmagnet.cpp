// Edge snapping of a window: moves that end near the work-area edges are corrected onto them.
#include "ui/windowmagnet.h"

#include "ui/controlsbuild.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
// Set on the magnet when a move came while keeping inside was suspended: that move is not pulled back when it
// settles, even though the owner may have lifted the suspension by then.
constexpr const char *MovedWhileSuspended = "movedWhileKeepInsideSuspended";
} // namespace

WindowMagnet::WindowMagnet(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("WindowMagnet"));
    readWorkArea();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::availableGeometryChanged, this, &WindowMagnet::readWorkArea);
    m_settleTimer.setSingleShot(true);
    connect(&m_settleTimer, &ClockTimer::timeout, this, &WindowMagnet::correctPosition);
    // The window may be put inside a parent later (an MDI area adopts its sub-windows).
    window->installEventFilter(this);
}

bool WindowMagnet::snappingSupported()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

WindowMagnet *WindowMagnet::of(const QWidget *window)
{
    return window ? window->findChild<WindowMagnet *>(QStringLiteral("WindowMagnet"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

bool WindowMagnet::isChildForm() const
{
    return !m_window->isWindow() && m_window->parentWidget();
}

bool WindowMagnet::placesWindow() const
{
    return snappingSupported() || isChildForm();
}

QRect WindowMagnet::placementArea() const
{
    return isChildForm() ? m_window->parentWidget()->contentsRect() : WorkArea;
}

void WindowMagnet::readWorkArea()
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        WorkArea = screen->availableGeometry();
}

bool WindowMagnet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Move && placesWindow()) {
        // The correction comes after the move has settled, when the owner may have lifted the suspension already.
        if (KeepInsideSuspended)
            setProperty(MovedWhileSuspended, true);
        // A move made while suspended settles too, even when nothing is corrected then, so that its mark does not
        // keep later moves from being pulled back.
        if (mayCorrect() || property(MovedWhileSuspended).toBool())
            m_settleTimer.start(SettleDelay);
    }
    return QObject::eventFilter(watched, event);
}

bool WindowMagnet::correctionWanted() const
{
    // The reader's base forms do not snap; its main window carries a magnet of its own.
    if (isReaderBuild())
        return false;
    return SnapToWorkArea || (KeepInsideWorkArea && !KeepInsideSuspended);
}

QPoint WindowMagnet::correctedPosition(const QRect &frame) const
{
    EdgeSnapSettings settings = *this;
    settings.KeepInsideSuspended = KeepInsideSuspended || property(MovedWhileSuspended).toBool();
    return adjustedWindowPosition(frame, placementArea(), settings);
}

bool WindowMagnet::mayCorrect() const
{
    return placesWindow() && m_window->isVisible()
        && !(m_window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) && correctionWanted();
}

void WindowMagnet::correctPosition()
{
    if (mayCorrect()) {
        const QRect frame = m_window->frameGeometry();
        const QPoint corrected = correctedPosition(frame);
        if (corrected != frame.topLeft())
            m_window->move(corrected); // a top-level window's position is that of its frame, a child's its own
    }
    setProperty(MovedWhileSuspended, KeepInsideSuspended);
}

void WindowMagnet::FitToWorkArea()
{
    const QRect frame = m_window->frameGeometry();
    const QSize margins = frame.size() - m_window->size();
    const QRect fitted = fittedToWorkArea(frame, WorkArea);
    m_window->resize(fitted.size() - margins);
    m_window->move(fitted.topLeft());
}
