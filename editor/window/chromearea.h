// TChromeArea: the commands of the window's frame: side panels, tool tab side, toolbar sets, "Helper Bar" and
// the category commands of the menus.
#pragma once

#include "editor/window/editorarea.h"
#include "editor/window/menulayout.h"
#include "editor/window/toolbararrangement.h"

#include <functional>
#include <map>
#include <optional>

class AbstractRegistry;
class TDockLayer;
class TWindowFrame;

// The frame's dialog: the toolbar customizer.
struct TToolbarPrompts
{
    virtual ~TToolbarPrompts() = default;
    // The toolbars as the user left them on OK; nothing on Cancel.
    virtual std::optional<std::vector<TToolbarContent>> customizeToolbars(const TToolbarEditRequest &request) = 0;
};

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
    TToolbarPrompts &toolbarPrompts;
    // Where the customizer keeps each set's arrangement; null while settings are neither read nor written, when
    // the window keeps them only while it is open.
    std::function<AbstractRegistry *()> arrangementStore;
};

class TChromeArea : public TEditorArea
{
public:
    explicit TChromeArea(TChromeContext context);

    void registerActions(TActionRegistry &actions) override;

    // The panel commands: each shows its panel through its host's tabs, then focuses the panel's content.
    void showPanel(const char *panelName, bool force);
    // Switches the toolbar set and checks its command; the toolbars take the set's arrangement as the customizer
    // kept it, else the set's built-in one.
    void chooseToolBarSet(TToolBarSet set);
    // "Customize Toolbars": the customizer over the toolbars as they are; on OK its result shows at once and is
    // kept as the current set's arrangement.
    void customizeToolbars();
    // Connects the helper bar's set tabs; the window calls it at the end of its deferred start, after selecting
    // the current set's tab, so that selecting it does not switch the set again.
    void connectSetTabs();
    void selectSetTab();

private:
    void registerPanelCommands(TActionRegistry &actions);
    void registerToolTabSideCommands(TActionRegistry &actions);
    void registerToolBarCommands(TActionRegistry &actions);
    void registerCategoryCommands(TActionRegistry &actions);
    TToolbarArrangement arrangementOf(TToolBarSet set) const;
    void keepArrangement(TToolBarSet set, const TToolbarArrangement &arrangement);
    std::vector<TToolbarCommand> toolbarCommands() const;
    bool isCommand(const QString &name) const;

    TChromeContext m_context;
    TActionRegistry *m_actions = nullptr;
    // The customizer's results while there is no store.
    std::map<TToolBarSet, TToolbarArrangement> m_keptArrangements;
};
