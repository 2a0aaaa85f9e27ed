// TOutlineLookArea: how the outline looks: item numbers, fonts, row colours, icons, flags, lines, expand buttons
// and the background picture or colour.
#pragma once

#include "editor/window/editorarea.h"

#include <QColor>
#include <functional>
#include <vector>

class QMenu;
class QWidget;
class TOutlineBackgroundCommands;
class TOutlineLookCommands;
class TOutlineNode;
struct TEditorSettings;
struct TOutlineViewOptions;

// What the look commands reach: their command classes, the window's view switches and settings, and the outline.
struct TOutlineLookContext
{
    TOutlineLookCommands &look;
    TOutlineBackgroundCommands &background;
    TOutlineViewOptions &viewOptions;
    TEditorSettings &settings;
    std::function<TOutlineNode *()> focusedNode;
    std::function<std::vector<TOutlineNode *>()> selectedNodes;
    std::function<void()> selectAll;
    // The outline takes the document's font again; its rows are drawn again; the view switches apply.
    std::function<void()> fontChanged;
    std::function<void()> rowsChanged;
    std::function<void()> viewOptionsChanged;
    // "Show Outline Item Number" changed the window's settings.
    std::function<void()> settingsChanged;
};

class TOutlineLookArea : public TEditorArea
{
public:
    explicit TOutlineLookArea(TOutlineLookContext context);

    void registerActions(TActionRegistry &actions) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    // The "Change Outline Item Background Color" submenu: transparent, the named colours, "Other Color...".
    void fillRowColorMenu(QMenu &menu, TActionRegistry &actions);

    void qbaOutlineDefaultFontExecute();
    void qbaItemUseDefaultFontExecute();

private:
    void registerFontCommands(TActionRegistry &actions);
    void registerViewCommands(TActionRegistry &actions);
    void registerBackgroundCommands(TActionRegistry &actions);
    void setRowColor(const QColor &color);
    void toggle(bool TOutlineViewOptions::*option);

    TOutlineLookContext m_context;
};
