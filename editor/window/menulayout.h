// The editor window's main menu bar and toolbars as lists of command names, the context toolbars that follow the
// shown item, and the two stored toolbar sets.
#pragma once

#include "editor/window/editorstate.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

// One top-level menu: its caption, the category command whose state it takes (empty for a menu that is always
// there) and its commands in the order the user sees; "-" is a separator. Later areas add their commands here.
struct TMenuLayout
{
    const char *caption;
    const char *categoryAction;
    std::span<const char *const> items;
};

// One of the customizable toolbars.
struct TToolBarLayout
{
    const char *name;
    const char *caption;
    std::span<const char *const> items;
};

// The menus of the main menu bar ("tbMainMenu"), left to right.
extern const std::array<TMenuLayout, 17> MainMenuLayout;
// The submenu "Outline Display" of "Customize Outline Display" and of the outline header's pop-up.
extern const std::span<const char *const> OutlineDisplayMenu;
// The 22 customizable toolbars.
extern const std::array<TToolBarLayout, 22> ToolBarLayouts;
const TToolBarLayout *findToolBarLayout(const QString &name);

// The category commands: no action of their own, they carry whether their menu shows.
extern const std::array<const char *, 8> CategoryActions;
// Whether the menu of a category command shows in that state.
bool categoryMenuShown(const QString &categoryAction, const TEditorState &state);

// The toolbars that follow the shown item while "AutoHideToolbars" is on, and whether each shows in a state.
struct TContextToolBar
{
    const char *name;
    bool (*shownIn)(const TEditorState &state);
};
extern const std::array<TContextToolBar, 8> ContextToolBars;
// The context toolbars that show in a state, in the table's order.
std::vector<QString> contextToolBarsShown(const TEditorState &state);

// The two toolbar sets and where their toolbars start; the customizer keeps the user's changes under the set's key.
enum class TToolBarSet { Simple = 0, Advanced = 1 };
enum class TToolBarEdge { Top, Bottom, Right, Hidden };
struct TToolBarPlacement
{
    const char *name;
    TToolBarEdge edge;
    // Starts a new row of its edge.
    bool newRow = false;
    // Shown when the set is chosen; a toolbar placed but not shown keeps its place for when it is shown.
    bool shownAtFirst = true;
};
std::span<const TToolBarPlacement> toolBarSetPlacements(TToolBarSet set);
// The registry key of a set below "Software\Quillbox Pro 4".
QString toolBarSetKey(TToolBarSet set);
