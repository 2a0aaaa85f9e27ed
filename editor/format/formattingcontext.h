// TFormattingContext: what the formatting commands see of the editor window.
#pragma once

#include "platform/graphics/color.h"
#include "platform/richtext/fontinfo.h"

#include <functional>
#include <optional>
#include <vector>

class RichViewEdit;
class TBlockEditor;
class TBoardFormatTarget;
class TOutlineNode;
struct TFormattingPrompts;

struct TFormattingContext
{
    TFormattingPrompts &prompts;
    // The outline tree has the input focus.
    std::function<bool()> outlineFocused;
    std::function<TOutlineNode *()> focusedNode;
    // In outline order.
    std::function<std::vector<TOutlineNode *>()> selectedNodes;
    // The node's row shows its item again.
    std::function<void(TOutlineNode *)> nodeChanged;
    // The notebook board; none while the window shows none.
    std::function<TBoardFormatTarget *()> board;
    // The rich-text editor with the focus (the note's, one nested in it or an annotation's pop-up), none while none
    // has it.
    std::function<RichViewEdit *()> activeEditor;
    // The drawing the drawing commands act on; none without one.
    std::function<TBlockEditor *()> drawingEditor;
    // The setting "DefTreeFontSize".
    std::function<int()> defaultTreeFontSize;
    // The controller's colour dialog preset with a colour; the chosen colour on OK.
    std::function<std::optional<TColor>(TColor current)> chooseColor;
    // "Copy Formatting" keeps its format here, shared by every editor window of the process.
    std::optional<TFontInfo> &copiedFormat;
    std::function<void()> markModified;
    // The note editor, whose text style at the caret the "Text Color" button's bar shows.
    std::function<RichViewEdit *()> noteEditor;
};
