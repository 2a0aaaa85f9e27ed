// SelectedText: the selection within one text item, or across items.
#include "editor/transform/selectedtext.h"

#include "platform/richtext/richformat.h"
#include "platform/richtext/richviewedit.h"

#include <QTextBlock>
#include <QTextCursor>

namespace SelectedText {

namespace {

// All characters from start to end belong to one text run of one style and tag in one paragraph.
bool withinOneTextItem(const QTextDocument &document, int start, int end)
{
    // The end is exclusive, so the last selected character stands at end - 1. A block's length
    // counts its paragraph separator: a block at 10 with length 6 has text at 10 to 14, and an end
    // above 15 is refused.
    const QTextBlock block = document.findBlock(start);
    if (!block.isValid() || !block.contains(end - 1) || end > block.position() + block.length() - 1)
        return false;
    // Style and tag of the first run met. Neighbouring fragments that differ only in other
    // properties still count as one item.
    std::optional<std::pair<int, QString>> item;
    for (auto run = block.begin(); !run.atEnd(); ++run) {
        const QTextFragment fragment = run.fragment();
        const int from = fragment.position();
        const int to = from + fragment.length();
        // Skips runs that merely touch the selection: for 12 to 15, a run from 8 to 12 is outside.
        if (to <= start || from >= end)
            continue;
        const QTextCharFormat format = fragment.charFormat();
        if (richObjectOf(format))
            return false;
        const std::pair<int, QString> here { format.intProperty(RichProperty::TextStyle),
            format.stringProperty(RichProperty::Tag) };
        if (item && *item != here)
            return false;
        item = here;
    }
    return item.has_value();
}

} // namespace

QString Text(const RichViewEdit &editor)
{
    // Qt separates paragraphs here with U+2029; a line separator, U+2028, stays in the text as it
    // is.
    QString text = editor.textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text;
}

bool ReplaceInItem(RichViewEdit &editor, const QString &text)
{
    QTextCursor cursor = editor.textCursor();
    if (!cursor.hasSelection())
        return false;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    if (!withinOneTextItem(*editor.document(), start, end))
        return false;
    QTextCursor first(editor.document());
    // A cursor reports the format of the character before it, so start + 1 reads the first
    // selected character. At start it could be that of the preceding item.
    first.setPosition(start + 1);
    const QTextCharFormat format = first.charFormat();
    cursor.beginEditBlock();
    cursor.insertText(text, format);
    cursor.endEditBlock();
    cursor.setPosition(start);
    // Three characters put in at 5 end up selected from 5 to 8.
    cursor.setPosition(start + int(text.size()), QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    return true;
}

} // namespace SelectedText
