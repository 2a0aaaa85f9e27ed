// TStylesContext: what the Styles panel and the style menus see of the editor window.
#pragma once

#include "platform/graphics/color.h"

#include <QString>
#include <functional>
#include <optional>

class QMenu;
class QWidget;
class RVStyle;
class RichViewEdit;
class TEditorPrompts;
struct TFormattingPrompts;

struct TStylesContext
{
    // Parent of the menus and of the hidden editor.
    QWidget &window;
    TEditorPrompts &prompts;
    TFormattingPrompts &dialogs;
    // The program's shared style sheet.
    RVStyle &sharedStyles;
    // Saves the sheet to the styles file and shows it again in every editor window.
    std::function<void()> saveAndApplyTextStyles;
    // The note editor `rve`: its key-ups open the style menus and styles dragged from the panel drop on it.
    RichViewEdit &noteEditor;
    // The note editor while it is visible with a note; none otherwise.
    std::function<RichViewEdit *()> visibleNote;
    std::function<std::optional<TColor>(TColor current)> chooseColor;
    // Hides the panel and its tab.
    std::function<void()> hidePanel;
    // The "Special Text/Paragraph Conversion" menu that Ctrl+0 opens at the caret; none while the window has none.
    std::function<QMenu *()> specialConversionMenu;
};
