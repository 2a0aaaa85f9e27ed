// TFormattingCommands: bold, italic, underline, strike-out, colours, font name and size, alignment and copied
// formats on whatever part of the window has the focus.
#pragma once

#include "editor/format/formattarget.h"
#include "editor/format/formattingcontext.h"
#include "platform/richtext/parainfo.h"

#include <QString>

namespace drawing {
class TextBlock;
}

// The four style toggles.
enum class TFontStyleToggle { Bold, Italic, Underline, StrikeOut };

// Each command finds its target once (ResolveFormatTarget); the update pass asks the same target for the check mark.
// Outline and board changes mark the document modified; a note's changes reach the document through its editor.
class TFormattingCommands
{
public:
    static constexpr int LongestOutlineFontName = 64;
    // A size box text that is not a number.
    static constexpr int FallbackFontSize = 8;

    explicit TFormattingCommands(TFormattingContext context);

    TFormatFocus focus() const;
    TFormatTarget target(TFormatCommand command) const;

    // --- what the update pass shows ---
    bool styleChecked(TFontStyleToggle toggle) const;
    bool alignChecked(RichAlignment alignment) const;
    bool canPasteFormatting() const { return m_context.copiedFormat.has_value(); }

    // --- the commands ---
    void toggleStyle(TFontStyleToggle toggle);
    // "Text Color..." (every selected item) and "Outline Text Color" (the focused item only).
    void chooseTextColor(bool focusedItemOnly);
    // "Text Background": the colour dialog, preset with the caret's background, colours the rich text's background.
    void chooseTextBackColor();
    void setFontName(const QString &name);
    // The size as typed; text that is not a number gives FallbackFontSize.
    void setFontSize(const QString &text);
    void align(RichAlignment alignment);
    void copyFormatting();
    void pasteFormatting();
    // The note's "Font..." and "Paragraph Settings and Borders..." dialogs on the selection.
    void editFont();
    void editParagraph();

private:
    drawing::TextBlock *drawingText() const;
    // Every selected item (its size first set from the tree's default when it has none) goes through change,
    // is shown again, and the document is marked modified.
    template <typename Change> void changeSelectedItems(Change change);
    template <typename Change> void changeSelectedCards(Change change);
    // Undo snapshot (when asked), the change, the shape repainted, the document modified.
    template <typename Change> void changeDrawingText(bool withUndo, Change change);
    const TFontInfo *caretTextStyle() const;

    TFormattingContext m_context;
};
