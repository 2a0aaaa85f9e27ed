// Edge snapping of a window: moves that end near the work-area edges are corrected onto them.
#include "ui/windowmagnet.h"

#include "ui/controlsbuild.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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
    if (snappingSupported())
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

void WindowMagnet::readWorkArea()
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        WorkArea = screen->availableGeometry();
}

bool WindowMagnet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Move && mayCorrect())
        m_settleTimer.start(SettleDelay);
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
    return adjustedWindowPosition(frame, WorkArea, *this);
}

bool WindowMagnet::mayCorrect() const
{
    return m_window->isVisible() && !(m_window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        && correctionWanted();
}

void WindowMagnet::correctPosition()
{
    if (!mayCorrect())
        return;
    const QRect frame = m_window->frameGeometry();
    const QPoint corrected = correctedPosition(frame);
    if (corrected != frame.topLeft())
        m_window->move(corrected); // a top-level window's position is that of its frame
}

void WindowMagnet::FitToWorkArea()
{
    const QRect frame = m_window->frameGeometry();
    const QSize margins = frame.size() - m_window->size();
    const QRect fitted = fittedToWorkArea(frame, WorkArea);
    m_window->resize(fitted.size() - margins);
    m_window->move(fitted.topLeft());
}
