// The formatting commands on the outline, the board, rich text and drawing text.
#include "editor/format/formattingcommands.h"

#include "document/outlinenode.h"
#include "editor/format/boardformattarget.h"
#include "editor/format/formattingprompts.h"
#include "editor/format/shapetextstyle.h"
#include "editor/window/workingplace.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "platform/richtext/richfontchange.h"
#include "platform/richtext/richviewedit.h"

#include <QPointer>

using namespace drawing;

namespace {

// Carries out the formatting commands on whichever part currently takes them. A command asks
// target(), which reads the focus afresh, and branches to outline items, board cards, rich text or
// drawing text; the check marks use the same lookup, so mark and effect agree on the part. The
// change helpers for items, cards and drawing text also mark the document modified, while rich
// text gets a font or paragraph change on the active editor. Commands with a dialog change nothing
// when it is cancelled.
struct StyleToggleFields
{
    uint8_t TOutlineItem::*itemFlag;
    int bit;
    RichFontProperty property;
};

// One toggle is stored three ways: a flag field in an outline item, a bit in card and shape
// styles, and a property for rich text. Strike-out leaves the switch and is returned at the end,
// so every path gives a result.
StyleToggleFields fieldsOf(TFontStyleToggle toggle)
{
    switch (toggle) {
    case TFontStyleToggle::Bold:
        return { &TOutlineItem::Bold, RichFontStyle::Bold, RichFontProperty::Bold };
    case TFontStyleToggle::Italic:
        return { &TOutlineItem::Italic, RichFontStyle::Italic, RichFontProperty::Italic };
    case TFontStyleToggle::Underline:
        return { &TOutlineItem::Underline, RichFontStyle::Underline, RichFontProperty::Underline };
    case TFontStyleToggle::StrikeOut:
        break;
    }
    return { &TOutlineItem::StrikeOut, RichFontStyle::StrikeOut, RichFontProperty::StrikeOut };
}

TFormatCommand commandOf(TFontStyleToggle toggle)
{
    switch (toggle) {
    case TFontStyleToggle::Bold:
        return TFormatCommand::Bold;
    case TFontStyleToggle::Italic:
        return TFormatCommand::Italic;
    case TFontStyleToggle::Underline:
        return TFormatCommand::Underline;
    case TFontStyleToggle::StrikeOut:
        break;
    }
    return TFormatCommand::StrikeOut;
}

TextAlignType shapeAlignment(RichAlignment alignment)
{
    switch (alignment) {
    case RichAlignment::Right:
        return TextAlignFar;
    case RichAlignment::Center:
        return TextAlignCenter;
    // Any other alignment, left included, becomes near.
    default:
        break;
    }
    return TextAlignNear;
}

void setBit(int &bits, int bit, bool set)
{
    // With bits 5 and bit 4, clearing gives 1; with bits 1 and bit 2, setting gives 3. The other
    // bits are kept.
    bits = set ? (bits | bit) : (bits & ~bit);
}

// Shape colours are ARGB; a system colour is resolved to its current value first.
uint32_t colorToArgb(TColor color)
{
    const TColor rgb = colorToRgb(color);
    // The top byte is set to 0xFF, so the colour is opaque: red 255, green 128, blue 0 gives
    // 0xFFFF8000.
    return 0xFF000000u | uint32_t(colorRed(rgb)) << 16 | uint32_t(colorGreen(rgb)) << 8 | uint32_t(colorBlue(rgb));
}

TColor argbToColor(uint32_t argb)
{
    return rgbColor(int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF));
}

void applyNoteFont(RichViewEdit &editor, RichFontProperties properties, const TFontInfo &values)
{
    editor.applyFontChange(RichFontChange(properties, values));
}

} // namespace

TFormattingCommands::TFormattingCommands(TFormattingContext context)
    : m_context(std::move(context))
{
}

// Null unless the drawing editor is being worked in and its focused block has a text part. Code
// that has just got Drawing from target() uses the result unchecked, since that target requires a
// non-null block.
TextBlock *TFormattingCommands::drawingText() const
{
    TBlockEditor *editor = m_context.drawingEditor();
    if (!editor || !TWorkingPlace::worksIn(*editor) || !editor->FocusedBlock())
        return nullptr;
    return editor->FocusedBlock()->innerTextBlock();
}

// Nothing is cached, so two calls can differ when the focus moves between them, for instance
// around a dialog. Several flags may be set at once; ResolveFormatTarget ranks them. The outline
// needs only a focused node here, not a selection.
TFormatFocus TFormattingCommands::focus() const
{
    TFormatFocus focus;
    focus.outline = m_context.outlineFocused() && m_context.focusedNode();
    const TBoardFormatTarget *board = m_context.board();
    focus.board = board && board->hasSelectedCards();
    focus.richText = m_context.activeEditor() != nullptr;
    focus.drawingText = drawingText() != nullptr;
    return focus;
}

TFormatTarget TFormattingCommands::target(TFormatCommand command) const
{
    return ResolveFormatTarget(command, focus());
}

// The pointer leads into the editor's own style list, so use it at once and do not hold it while
// styles may be added. It is null without an active editor or for a style number outside the list.
const TFontInfo *TFormattingCommands::caretTextStyle() const
{
    const RichViewEdit *editor = m_context.activeEditor();
    if (!editor)
        return nullptr;
    const int styleNo = editor->curTextStyleNo();
    const auto &styles = editor->style().TextStyles;
    return styleNo >= 0 && styleNo < styles.size() ? &styles[styleNo] : nullptr;
}

// --- check marks ----------------------------------------------------------------------------------------------

bool TFormattingCommands::styleChecked(TFontStyleToggle toggle) const
{
    const StyleToggleFields fields = fieldsOf(toggle);
    switch (target(commandOf(toggle))) {
    case TFormatTarget::Outline:
        // The focused node speaks for the whole selection, also when the other selected items
        // differ.
        return m_context.focusedNode()->item.*fields.itemFlag != 0;
    case TFormatTarget::Board: {
        const std::optional<TCardFont> font = m_context.board()->currentCardFont();
        return font && (font->style & fields.bit);
    }
    case TFormatTarget::RichText: {
        const TFontInfo *style = caretTextStyle();
        return style && (style->Style & fields.bit);
    }
    case TFormatTarget::Drawing:
        return ShapeTextStyleBits(drawingText()->style()) & fields.bit;
    case TFormatTarget::None:
        break;
    }
    return false;
}

bool TFormattingCommands::alignChecked(RichAlignment alignment) const
{
    switch (target(TFormatCommand::Align)) {
    case TFormatTarget::RichText: {
        const RichViewEdit *editor = m_context.activeEditor();
        const auto &styles = editor->style().ParaStyles;
        const int paraNo = editor->curParaStyleNo();
        return paraNo >= 0 && paraNo < styles.size() && styles[paraNo].Alignment == alignment;
    }
    case TFormatTarget::Drawing:
        return drawingText()->textAlign() == shapeAlignment(alignment);
    default:
        break;
    }
    return false;
}

// --- changes --------------------------------------------------------------------------------------------------

template <typename Change> void TFormattingCommands::changeSelectedItems(Change change)
{
    // A size of 0 means the item follows the outline's size. A change made here first gives such
    // an item a size of its own: with a default of 10, making it bold also stores 10. The default
    // is filled in before change runs, so a size set by change wins.
    const int defaultSize = m_context.defaultTreeFontSize();
    for (TOutlineNode *node : m_context.selectedNodes()) {
        if (node->item.FontSize == 0)
            node->item.FontSize = defaultSize;
        change(node->item);
        m_context.nodeChanged(node);
    }
    m_context.markModified();
}

template <typename Change> void TFormattingCommands::changeSelectedCards(Change change)
{
    // Works as changeSelectedItems does, but the board walks the cards and hands over the card's
    // font with its item; change must update both, or card and outline would hold different
    // formatting.
    const int defaultSize = m_context.defaultTreeFontSize();
    m_context.board()->changeSelectedCards([&](TCardFont &font, TOutlineItem &item) {
        if (item.FontSize == 0)
            item.FontSize = defaultSize;
        change(font, item);
    });
    m_context.markModified();
}

template <typename Change> void TFormattingCommands::changeDrawingText(bool withUndo, Change change)
{
    // The text block is looked up again, so a command whose dialog cost the drawing its focus ends
    // here without a change.
    TBlockEditor *editor = m_context.drawingEditor();
    TextBlock *text = drawingText();
    if (!editor || !text)
        return;
    // Saved before change runs, so that the undo step holds the earlier state.
    if (withUndo)
        editor->SaveUndo();
    change(*text);
    text->invalidateBlock();
    emit editor->OnDrawingChange();
    m_context.markModified();
}

void TFormattingCommands::toggleStyle(TFontStyleToggle toggle)
{
    const StyleToggleFields fields = fieldsOf(toggle);
    // Read once before anything changes: the selected items then all take the same new value
    // instead of each flipping its own. With a bold focused item in a mixed selection, all lose
    // bold.
    const bool checked = styleChecked(toggle);
    switch (target(commandOf(toggle))) {
    case TFormatTarget::Outline:
        changeSelectedItems([&](TOutlineItem &item) { item.*fields.itemFlag = checked ? 0 : 1; });
        break;
    case TFormatTarget::Board:
        changeSelectedCards([&](TCardFont &font, TOutlineItem &item) {
            setBit(font.style, fields.bit, !checked);
            item.*fields.itemFlag = checked ? 0 : 1;
        });
        break;
    case TFormatTarget::RichText: {
        TFontInfo values;
        setBit(values.Style, fields.bit, !checked);
        applyNoteFont(*m_context.activeEditor(), fields.property, values);
        break;
    }
    case TFormatTarget::Drawing:
        changeDrawingText(true, [&](TextBlock &text) {
            // The other style bits are read back and kept: bold 1 with italic 2 switched on gives
            // 3.
            int bits = ShapeTextStyleBits(text.style());
            setBit(bits, fields.bit, !checked);
            text.setStyle(ShapeTextStyleFromBits(bits, fields.bit));
        });
        break;
    case TFormatTarget::None:
        break;
    }
}

void TFormattingCommands::chooseTextColor(bool focusedItemOnly)
{
    // The outline command has a target order without drawings; on a board or in rich text both
    // commands act alike.
    const TFormatCommand command = focusedItemOnly ? TFormatCommand::OutlineTextColor : TFormatCommand::TextColor;
    switch (target(command)) {
    case TFormatTarget::Outline: {
        TOutlineNode *focused = m_context.focusedNode();
        const std::optional<TColor> color = m_context.chooseColor(TColor(focused->item.FontColor));
        if (!color)
            return;
        // Goes round changeSelectedItems, so an item with size 0 keeps following the outline's
        // size when only its colour changes.
        const auto colour = [&](TOutlineNode *node) {
            node->item.FontColor = uint32_t(*color);
            m_context.nodeChanged(node);
        };
        if (focusedItemOnly)
            colour(focused);
        else
            for (TOutlineNode *node : m_context.selectedNodes())
                colour(node);
        m_context.markModified();
        break;
    }
    case TFormatTarget::Board: {
        const std::optional<TCardFont> current = m_context.board()->currentCardFont();
        const std::optional<TColor> color = m_context.chooseColor(current ? current->color : clWindowText);
        if (color)
            changeSelectedCards([&](TCardFont &font, TOutlineItem &item) {
                font.color = *color;
                item.FontColor = uint32_t(*color);
            });
        break;
    }
    case TFormatTarget::RichText: {
        // The dialog takes the keyboard focus: the text it colours is the one chosen before it opened.
        const QPointer<RichViewEdit> editor = m_context.activeEditor();
        const TFontInfo *style = caretTextStyle();
        const std::optional<TColor> color = m_context.chooseColor(style ? style->Color : clWindowText);
        // The QPointer is null if the editor was destroyed while the dialog was open.
        if (!color || !editor)
            return;
        TFontInfo values;
        values.Color = *color;
        applyNoteFont(*editor, RichFontProperty::Color, values);
        break;
    }
    case TFormatTarget::Drawing: {
        const std::optional<TColor> color = m_context.chooseColor(argbToColor(drawingText()->fill().color));
        if (color)
            changeDrawingText(true, [&](TextBlock &text) {
                // The colour of drawing text is its fill, so the fill is made solid along with
                // taking the opaque colour.
                text.fill().style = FillSolid;
                text.fill().color = colorToArgb(*color);
            });
        break;
    }
    case TFormatTarget::None:
        break;
    }
}

void TFormattingCommands::setFontName(const QString &typed)
{
    const QString name = typed;
    switch (target(TFormatCommand::FontName)) {
    case TFormatTarget::Outline:
        // Item names are cut to LongestOutlineFontName characters; the card font, rich text and
        // shapes below get the whole name.
        changeSelectedItems([&](TOutlineItem &item) { item.FontName = name.left(LongestOutlineFontName); });
        break;
    case TFormatTarget::Board:
        changeSelectedCards([&](TCardFont &font, TOutlineItem &item) {
            font.name = name;
            item.FontName = name.left(LongestOutlineFontName);
        });
        break;
    case TFormatTarget::RichText: {
        TFontInfo values;
        values.FontName = name;
        applyNoteFont(*m_context.activeEditor(), RichFontProperty::FontName, values);
        break;
    }
    case TFormatTarget::Drawing:
        // The same family again is skipped, so it adds no undo step and does not mark the document
        // modified.
        if (drawingText()->fontFamily() != name)
            changeDrawingText(true, [&](TextBlock &text) { text.setFontFamily(name); });
        break;
    case TFormatTarget::None:
        break;
    }
}

void TFormattingCommands::chooseTextBackColor()
{
    // CopyFormatting serves as the test here because its order holds rich text alone.
    if (target(TFormatCommand::CopyFormatting) != TFormatTarget::RichText)
        return;
    const QPointer<RichViewEdit> editor = m_context.activeEditor();
    const TFontInfo *style = caretTextStyle();
    // A style without a background holds clNone, which is no colour to start from, so the dialog
    // gets the window colour.
    const std::optional<TColor> color
        = m_context.chooseColor(style && style->BackColor != clNone ? style->BackColor : clWindow);
    if (!color || !editor)
        return;
    TFontInfo values;
    values.BackColor = *color;
    applyNoteFont(*editor, RichFontProperty::BackColor, values);
}

void TFormattingCommands::setFontSize(const QString &text)
{
    // Spaces around a number are ignored, so 14 with blanks on both sides gives 14; text such as
    // 10.5 or 12pt is no whole number and gives FallbackFontSize.
    bool isNumber = false;
    const int typed = text.trimmed().toInt(&isNumber);
    const int size = isNumber ? typed : FallbackFontSize;
    switch (target(TFormatCommand::FontSize)) {
    case TFormatTarget::Outline:
        changeSelectedItems([&](TOutlineItem &item) { item.FontSize = size; });
        break;
    case TFormatTarget::Board:
        changeSelectedCards([&](TCardFont &font, TOutlineItem &item) {
            font.size = size;
            item.FontSize = size;
        });
        break;
    case TFormatTarget::RichText: {
        TFontInfo values;
        values.Size = size;
        applyNoteFont(*m_context.activeEditor(), RichFontProperty::Size, values);
        break;
    }
    case TFormatTarget::Drawing:
        changeDrawingText(true, [&](TextBlock &block) { block.setFontSize(size); });
        break;
    case TFormatTarget::None:
        break;
    }
}

void TFormattingCommands::align(RichAlignment alignment)
{
    switch (target(TFormatCommand::Align)) {
    case TFormatTarget::RichText:
        // Each paragraph is copied and only its alignment replaced, so paragraphs that differ
        // otherwise keep their other settings.
        m_context.activeEditor()->applyParaConversion([alignment](const TParaInfo &para) {
            TParaInfo aligned = para;
            aligned.Alignment = alignment;
            return aligned;
        });
        break;
    case TFormatTarget::Drawing:
        changeDrawingText(false, [&](TextBlock &text) { text.setTextAlign(shapeAlignment(alignment)); });
        break;
    default:
        break;
    }
}

void TFormattingCommands::copyFormatting()
{
    if (target(TFormatCommand::CopyFormatting) != TFormatTarget::RichText)
        return;
    // Without a readable style at the caret, an earlier copied format is kept.
    if (const TFontInfo *style = caretTextStyle())
        m_context.copiedFormat = *style;
}

void TFormattingCommands::pasteFormatting()
{
    if (!m_context.copiedFormat || target(TFormatCommand::PasteFormatting) != TFormatTarget::RichText)
        return;
    RichViewEdit &editor = *m_context.activeEditor();
    // A style number counts only within one editor's list, so the format itself is kept and looked
    // up here, or added when this editor lacks it.
    const int styleNo = editor.style().findOrAppendTextStyle(*m_context.copiedFormat);
    editor.applyTextStyle(styleNo);
}

void TFormattingCommands::editFont()
{
    RichViewEdit *editor = m_context.activeEditor();
    const TFontInfo *style = caretTextStyle();
    if (!editor || !style)
        return;
    const std::optional<TFontFormResult> result = m_context.prompts.editFont({ *style, m_context.chooseColor });
    if (result && result->changed)
        applyNoteFont(*editor, result->changed, result->font);
}

void TFormattingCommands::editParagraph()
{
    RichViewEdit *editor = m_context.activeEditor();
    if (!editor)
        return;
    const TParaInfo &para = editor->style().ParaStyles.value(editor->style().validParaStyle(editor->curParaStyleNo()));
    const std::optional<TParagraphFormResult> result = m_context.prompts.editParagraph({ para, m_context.chooseColor });
    if (!result || !result->changed)
        return;
    // The conversion starts from each paragraph's own settings and is given the changed properties
    // with their values, so paragraphs that differ elsewhere are not made alike.
    const RichParaProperties changed = result->changed;
    const TParaInfo values = result->paragraph;
    editor->applyParaConversion(
        [&](const TParaInfo &paragraph) { return AppliedParaProperties(paragraph, changed, values); });
}
