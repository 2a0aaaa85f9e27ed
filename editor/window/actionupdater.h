// TActionUpdater: the window's one update pass over its commands, merged from bursts of changes.
#pragma once

#include "editor/window/editorstate.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;
class TActionRegistry;
struct TEditorArea;

// requestUpdate() after each change of the window's state; a zero-time timer runs one pass for a burst of
// changes. The pass applies the registry's rules, then every area's update, then the window's own step (font
// boxes, context toolbars). It never runs before the window is ready, nor while it is minimised or hidden: a
// request then waits until the window is shown or restored. A shortcut runs a waiting pass before its command,
// so a key never acts on a command state the user could not see; a command the pass disables does not run.
class TActionUpdater : public QObject
{
    Q_OBJECT

public:
    using StateSource = std::function<TEditorState()>;
    using ReadySource = std::function<bool()>;
    using WindowStep = std::function<void(const TEditorState &)>;

    TActionUpdater(QWidget &window, TActionRegistry &actions, StateSource state, ReadySource ready);

    void addArea(TEditorArea &area) { m_areas.push_back(&area); }
    // Runs after the areas in each pass.
    void setWindowStep(WindowStep step) { m_windowStep = std::move(step); }
    // Watches the registry's commands: a shortcut meets the state the user sees, and every command that ran asks
    // for a pass (its change shows at once, as Redo after Undo); call once all are registered.
    void watchShortcuts();

    void requestUpdate();
    bool updatePending() const { return m_pending; }
    // Switched off, no pass runs and requests only wait; switched on again, a waiting pass runs. The window keeps
    // it on: the benchmarks switch it off to weigh the pass against the work that asks for it.
    void setEnabled(bool enabled);
    // Runs a waiting pass now when the window allows it.
    void flush();
    // How many passes ran, for the window's tests and benchmarks.
    int passCount() const { return m_passCount; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool windowAllowsUpdates() const;
    void runPass();

    QWidget &m_window;
    TActionRegistry &m_actions;
    StateSource m_state;
    ReadySource m_ready;
    WindowStep m_windowStep;
    std::vector<TEditorArea *> m_areas;
    QTimer m_timer;
    bool m_pending = false;
    bool m_enabled = true;
    int m_passCount = 0;
};
