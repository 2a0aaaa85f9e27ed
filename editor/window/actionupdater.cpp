// TActionUpdater: one merged update pass over the window's commands.
#include "editor/window/actionupdater.h"

#include "editor/window/actionregistry.h"
#include "editor/window/editorarea.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

TActionUpdater::TActionUpdater(QWidget &window, TActionRegistry &actions, StateSource state, ReadySource ready)
    : QObject(&window)
    , m_window(window)
    , m_actions(actions)
    , m_state(std::move(state))
    , m_ready(std::move(ready))
{
    // A single shot at zero interval fires once control returns to the event loop, so ten requests
    // made in one handler end in one pass.
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &TActionUpdater::flush);
    m_window.installEventFilter(this);
}

void TActionUpdater::watchShortcuts()
{
    for (const std::string &name : m_actions.names()) {
        QAction &action = m_actions.get(name);
        action.installEventFilter(this);
        connect(&action, &QAction::triggered, this, &TActionUpdater::requestUpdate);
    }
}

void TActionUpdater::requestUpdate()
{
    m_pending = true;
    // The request is recorded before this test, so one refused by a hidden window stays pending
    // until eventFilter or setEnabled asks again.
    if (windowAllowsUpdates() && !m_timer.isActive())
        m_timer.start();
}

void TActionUpdater::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_pending)
        requestUpdate();
}

void TActionUpdater::flush()
{
    m_timer.stop();
    if (m_pending && windowAllowsUpdates())
        runPass();
}

bool TActionUpdater::windowAllowsUpdates() const
{
    return m_enabled && m_ready() && m_window.isVisible() && !m_window.isMinimized();
}

void TActionUpdater::runPass()
{
    // Cleared before the work starts, so a request raised by an update during the pass schedules
    // another pass and is not lost.
    m_pending = false;
    ++m_passCount;
    const TEditorState state = m_state();
    m_actions.update(state);
    for (TEditorArea *area : m_areas)
        area->updateActions(m_actions, state);
    if (m_windowStep)
        m_windowStep(state);
}

bool TActionUpdater::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window) {
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange) && m_pending)
            requestUpdate();
        return false;
    }
    // The filter sees the shortcut before the action does, so the pass can settle the enabled
    // state first. Returning true swallows the event, and a command that was just disabled does
    // not run.
    if (event->type() == QEvent::Shortcut) {
        flush();
        if (auto *action = qobject_cast<QAction *>(watched); action && !action->isEnabled())
            return true;
    }
    return false;
}
