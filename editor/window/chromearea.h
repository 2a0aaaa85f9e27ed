// TChromeArea: the commands of the window's frame: side panels, tool tab side, toolbar sets, "Helper Bar" and
// the category commands of the menus.
#pragma once

#include "editor/window/editorarea.h"
#include "editor/window/menulayout.h"

#include <functional>

class TDockLayer;
class TWindowFrame;

// What the frame's commands reach: the dock layer, the menus and toolbars, and two program settings.
struct TChromeContext
{
    TDockLayer &docks;
    TWindowFrame &frame;
    std::function<bool()> autoHideToolbars;
    std::function<void(bool)> setAutoHideToolbars;
    // The controller's current toolbar set.
    std::function<TToolBarSet()> toolBarSet;
    std::function<void(TToolBarSet)> setToolBarSet;
};

class TChromeArea : public TEditorArea
{
public:
    explicit TChromeArea(TChromeContext context);

    void registerActions(TActionRegistry &actions) override;

    // The panel commands: each shows its panel through its host's tabs, then focuses the panel's content.
    void showPanel(const char *panelName, bool force);
    // Switches the toolbar set and checks its command.
    void chooseToolBarSet(TToolBarSet set);
    // Connects the helper bar's set tabs; the window calls it at the end of its deferred start, after selecting
    // the current set's tab, so that selecting it does not switch the set again.
    void connectSetTabs();
    void selectSetTab();

private:
    void registerPanelCommands(TActionRegistry &actions);
    void registerToolTabSideCommands(TActionRegistry &actions);
    void registerToolBarCommands(TActionRegistry &actions);
    void registerCategoryCommands(TActionRegistry &actions);

    TChromeContext m_context;
    TActionRegistry *m_actions = nullptr;
};
