// TThemeArea: the theme colour chosen from "Change Theme..." of the "&View" menu, and the text colour bar below the
// page.
#pragma once

#include "editor/window/editorarea.h"
#include "platform/graphics/color.h"

#include <functional>
#include <optional>

class QAction;
class QMenu;
class TTextColorBar;
class TColorTargets;

struct TThemeContext
{
    // The settings "ThemeColor", "LastItemsTextColor" and "LastItemsTextBackColor".
    qint32 &themeColor;
    qint32 &lastItemsTextColor;
    qint32 &lastItemsTextBackColor;
    TColorTargets &targets;
    // The window has finished its start.
    std::function<bool()> ready;
    std::function<void()> applyThemeToAllForms;
    std::function<std::optional<TColor>(TColor current)> chooseColor;
};

class TThemeArea : public TEditorArea
{
public:
    explicit TThemeArea(TThemeContext context);

    void registerActions(TActionRegistry &actions) override;

    // The "Change Theme..." submenu: the two named themes, the palette, "Other Color...", "Cancel".
    void fillThemeMenu(QMenu &menu, TActionRegistry &actions);
    // The "Text Color" drop-down of the "Font Format" toolbar: the palette (ApplyTextColor), "Other Color..."
    // (runs otherColor, the "Text Color..." command) and "Cancel".
    void fillTextColorMenu(QMenu &menu, QAction &otherColor);
    // Connects the colour bar's swatches to the text and background colours.
    void connectColorBar(TTextColorBar &bar);

    void chooseTheme(TColor color);
    void ApplyTextColor(TColor color);
    void ApplyBackColor(TColor color);

private:
    TThemeContext m_context;
    TTextColorBar *m_bar = nullptr;
};
