// The hyperlink edits of a note editor: the scan for addresses, the link at the caret, making and clearing links.
#include "editor/links/notehyperlinks.h"

#include "core/settings/programsettings.h"
#include "dialogs/html/hyperlinkscan.h"
#include "dialogs/hyperlinktarget.h"
#include "platform/richtext/richformat.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/rvstyle.h"

#include <QScrollBar>

int HyperlinkFontStyle(const TProgramSettings &settings)
{
    int style = 0;
    if (settings.DefURLFontBold)
        style |= RichFontStyle::Bold;
    if (settings.DefURLFontItalic)
        style |= RichFontStyle::Italic;
    if (settings.DefURLFontUnderline)
        style |= RichFontStyle::Underline;
    if (settings.DefURLFontStrikeout)
        style |= RichFontStyle::StrikeOut;
    return style;
}

namespace {

bool isPlainText(const RichView &editor, const RichItemList &list, int index)
{
    return list.kind(index) == RichItemKind::Text && !editor.isJumpItem({ &list, index });
}

// The style of the nearest plain text item before index, else after it; nothing when there is none.
std::optional<int> plainNeighbourStyle(const RichView &editor, const RichItemList &list, int index)
{
    // Text before the item wins at any distance: for index 5 with plain text at 1 and 6, the style
    // of item 1 is taken. The search stays within the given list, so a table cell does not look
    // outside itself.
    for (int before = index - 1; before >= 0; --before) {
        if (isPlainText(editor, list, before))
            return list.styleNo(before);
    }
    for (int after = index + 1; after < list.count(); ++after) {
        if (isPlainText(editor, list, after))
            return list.styleNo(after);
    }
    return std::nullopt;
}

} // namespace

// Gives the number of a style for making or taking back a link, based on the style the text has
// now. The scan calls it for each style it needs, and the sheet may grow by one style per call.
int HyperlinkTextStyle(RVStyle &sheet, int styleNo, bool makeLink, const TProgramSettings &settings)
{
    styleNo = sheet.validTextStyle(styleNo);
    TFontInfo look = sheet.TextStyles[styleNo];
    look.Color = makeLink ? settings.DefURLFontColor : settings.DefScribFontColor;
    // The font style is replaced, not added to: text that was bold loses its bold unless the link
    // settings ask for it, and a cleared link ends up with no font style at all.
    look.Style = makeLink ? HyperlinkFontStyle(settings) : 0;
    look.Jump = makeLink;
    look.HoverColor = clNone;
    look.HoverBackColor = clNone;
    // A matching style is used again, so repeated scans do not fill the sheet with copies.
    const int found = sheet.findTextStyle(look, styleNo);
    if (found >= 0)
        return found;
    look.Standard = false;
    return sheet.appendTextStyle(look);
}

bool ScanNoteHyperlinks(RichViewEdit &editor, bool clearOnly, const TProgramSettings &settings)
{
    // Only the caret and the scroll position are put back after a scan, so a note with selected
    // text is not scanned at all. The caller sees this as no change.
    if (editor.selectionLength() > 0)
        return false;
    const int scroll = editor.verticalScrollBar()->value();
    const int caret = editor.caretPosition();
    RVStyle &sheet = editor.style();
    // The two functions passed here refer to local variables, so they may be used only while
    // ScanHyperlinks runs.
    const bool changed = ScanHyperlinks(
        editor.richDocument(), clearOnly, settings.WantStrictDomains,
        [&](int styleNo, bool makeLink) { return HyperlinkTextStyle(sheet, styleNo, makeLink, settings); },
        [&](const std::function<void(QTextCursor &)> &change) { editor.editInPreviousStep(change); });
    if (changed) {
        // The caret is set before the scroll position, because placing the caret may scroll the
        // view.
        editor.setCaretPosition(caret);
        editor.verticalScrollBar()->setValue(scroll);
    }
    return changed;
}

QString HyperlinkTargetAtCaret(const RichView &editor)
{
    return editor.jumpTarget(editor.currentItem());
}

void ApplyHyperlink(RichViewEdit &editor, const TShapeHyperlinkResult &link, int styleBits)
{
    // With the caret in a link and nothing selected, the whole link is selected, so the code below
    // changes that link instead of inserting a second one.
    if (editor.selectionLength() == 0 && !HyperlinkTargetAtCaret(editor).isEmpty())
        editor.selectCurrentItem();
    const auto linkLook = [&link, styleBits](const TFontInfo &style) {
        TFontInfo look = style;
        look.Jump = true;
        // The bits are added to those the text has, so italic text stays italic as a link;
        // HyperlinkTextStyle replaces them instead.
        look.Style |= styleBits;
        look.Color = link.textColor;
        look.BackColor = link.textBackColor;
        look.HoverColor = link.hoverTextColor;
        look.HoverBackColor = link.hoverTextBackColor;
        return look;
    };
    // Still no selection means there is no link to change, so the target itself is inserted as the
    // text. The style is applied first, so that the new text takes it.
    if (editor.selectionLength() == 0) {
        const int styleNo = editor.style().findOrAppendTextStyle(
            linkLook(editor.style().TextStyles[editor.curTextStyleNo()]), editor.curTextStyleNo());
        editor.applyTextStyle(styleNo);
        editor.insertText(link.target, link.target);
        return;
    }
    const QTextCursor selection = editor.textCursor();
    editor.applyStyleConversion(linkLook);
    editor.editInPreviousStep([&](QTextCursor &cursor) {
        // The first call places both ends of the cursor at the start, and the second moves only
        // its position, which selects the range.
        cursor.setPosition(selection.selectionStart());
        cursor.setPosition(selection.selectionEnd(), QTextCursor::KeepAnchor);
        QTextCharFormat tag;
        tag.setProperty(RichProperty::Tag, link.target);
        // Merging changes just the tag and keeps the look that applyStyleConversion has given the
        // text; setting the format would replace it.
        cursor.mergeCharFormat(tag);
    });
}

void ClearHyperlink(RichViewEdit &editor)
{
    const RichItemRef caret = editor.currentItem();
    if (!caret.isValid() || caret.index == 0 || caret.list->kind(caret.index) != RichItemKind::Text)
        return;
    // The text takes the complete style of its plain neighbour, font and colour included. Style 0
    // is used when the list has no plain text to copy from.
    editor.applyTextStyle(plainNeighbourStyle(editor, *caret.list, caret.index).value_or(0));
}
