// TToolbarVisibility: hiding a toolbar from its context menu and the "Show Toolbars..." list of the View menu,
// with the question that switches "AutoHideToolbars" off first where it would show the toolbar again.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class TEditorPrompts;

struct TToolbarVisibilityContext
{
    TEditorPrompts &prompts;
    std::function<bool()> autoHideToolbars;
    std::function<void(bool)> setAutoHideToolbars;
    // The toolbars with the toolbars' context menu, in the window's order.
    std::function<std::vector<QToolBar *>()> toolBars;
    // Whether "AutoHideToolbars" shows and hides this toolbar with the shown item.
    std::function<bool(const QToolBar &)> followsShownItem;
    // The "Auto Hide Toolbars" command, first in the list.
    QAction &autoHideCommand;
};

class TToolbarVisibility
{
public:
    explicit TToolbarVisibility(TToolbarVisibilityContext context);

    // "Hide this toolbar": a toolbar that follows the shown item while "AutoHideToolbars" is on is hidden only
    // after the user switches the feature off.
    void hideToolBar(QToolBar &toolBar);
    // Asks whether "AutoHideToolbars" goes off; true (and the setting off) on "&Switch Off".
    bool askSwitchOffAutoHide();
    // A floating context toolbar closed by the user: while "AutoHideToolbars" is on it closes only when the
    // user switches the feature off.
    bool mayCloseFloatingToolBar();
    // Adds "Hide this toolbar" to the toolbar's context menu.
    void addHideItem(QMenu &menu, QToolBar &toolBar);
    // Refills "Show Toolbars...": the auto-hide command, then a toggle item per toolbar (not those that follow
    // the shown item while "AutoHideToolbars" is on), then "Cancel".
    void fillShowToolbarsMenu(QMenu &menu);

private:
    TToolbarVisibilityContext m_context;
};
