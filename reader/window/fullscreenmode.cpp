// TFullScreenMode: switching between the full screen and the normal window.
#include "reader/window/fullscreenmode.h"

#include <QAction>
#include <QScreen>
#include <QWidget>

TFullScreenMode::TFullScreenMode(const TFullScreenContext &context)
    : m_context(context)
{
    QObject::connect(&m_context.fullScreen, &QAction::triggered, &m_context.window, [this] { FullScreen(); });
    QObject::connect(&m_context.normalWindow, &QAction::triggered, &m_context.window, [this] { NormalWindow(); });
    showCommandsFor(false);
}

void TFullScreenMode::FullScreen()
{
    if (m_fullScreen)
        return;
    m_normalBounds = m_context.window.geometry();
    const QRect screen = m_context.window.screen()->geometry();
    switchTo(true, QRect(0, 0, screen.width(), screen.height()));
}

void TFullScreenMode::NormalWindow()
{
    if (m_fullScreen)
        switchTo(false, m_normalBounds);
}

void TFullScreenMode::switchTo(bool fullScreen, const QRect &bounds)
{
    QWidget &window = m_context.window;
    m_context.suppressShow(true);
    window.setUpdatesEnabled(false);
    // Changing the border hides the window; it is shown again at once.
    window.setWindowFlag(Qt::FramelessWindowHint, fullScreen);
    window.setGeometry(bounds);
    window.show();
    m_fullScreen = fullScreen;
    showCommandsFor(fullScreen);
    window.setUpdatesEnabled(true);
    m_context.suppressShow(false);
}

void TFullScreenMode::showCommandsFor(bool fullScreen)
{
    m_context.fullScreen.setVisible(!fullScreen);
    m_context.normalWindow.setVisible(fullScreen);
    // A hidden command's keys do not work: each key is given only to the command that applies.
    m_context.fullScreen.setShortcuts(fullScreen ? QList<QKeySequence>() : QList<QKeySequence> { ToggleKey });
    m_context.normalWindow.setShortcuts(
        fullScreen ? QList<QKeySequence> { ToggleKey, LeaveKey } : QList<QKeySequence>());
}
