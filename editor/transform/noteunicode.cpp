// NoteUnicode: whole-note conversions as style changes of each run, so that undo restores them.
#include "editor/transform/noteunicode.h"

#include "platform/io/cp1252.h"
#include "platform/richtext/richeditblock.h"
#include "platform/richtext/richformat.h"
#include "platform/richtext/richviewedit.h"

#include <QTextBlock>

namespace NoteUnicode {

namespace {

// Converts a whole note in either direction by changing the styles of its text runs. Both entry
// points first ask anyRun whether there is anything to convert and leave without an undo step if
// not. They then open one RichEditBlock, within which convertStyles gives the text converted
// copies of its styles. The way to ANSI also rewrites characters, and does so before the styles
// change.
constexpr int DefaultCharset = 1;

// Visits every text run of the document, cells included, from the last to the first so that rewriting one leaves
// the positions of those still to come.
void forEachTextRun(QTextDocument &document, const std::function<void(const QTextFragment &)> &visit)
{
    // The runs are gathered before the first visit, since a visit may edit the text these
    // iterators walk through.
    std::vector<QTextFragment> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto run = block.begin(); !run.atEnd(); ++run)
            if (!richObjectOf(run.fragment().charFormat()))
                runs.push_back(run.fragment());
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        visit(*run);
}

// The visitor cannot stop the walk, so found keeps its first true through the remaining runs.
bool anyRun(RichViewEdit &editor, bool unicode)
{
    const RVStyle &sheet = editor.style();
    bool found = false;
    forEachTextRun(*editor.document(), [&](const QTextFragment &run) {
        const int styleNo = sheet.validTextStyle(run.charFormat().intProperty(RichProperty::TextStyle));
        found = found || sheet.TextStyles[styleNo].Unicode == unicode;
    });
    return found;
}

// The conversion is applied with the whole document selected; the user's own caret or selection is
// put back afterwards.
void convertStyles(RichViewEdit &editor, bool unicode)
{
    QTextCursor all(editor.document());
    all.select(QTextCursor::Document);
    const QTextCursor caret = editor.textCursor();
    editor.setTextCursor(all);
    editor.applyStyleConversion([unicode](const TFontInfo &style) {
        TFontInfo converted = style;
        converted.Unicode = unicode;
        // Only the way to ANSI resets the charset; a Unicode copy keeps the charset of its style.
        if (!unicode)
            converted.Charset = DefaultCharset;
        return converted;
    });
    editor.setTextCursor(caret);
}

} // namespace

bool ConvertToAnsi(RichViewEdit &editor)
{
    if (!anyRun(editor, true))
        return false;
    // Opened after the check above, so that the rewritten characters and the new styles are undone
    // together.
    RichEditBlock step(editor.richDocument());
    const RVStyle &sheet = editor.style();
    forEachTextRun(*editor.document(), [&](const QTextFragment &run) {
        const int styleNo = sheet.validTextStyle(run.charFormat().intProperty(RichProperty::TextStyle));
        // Text that CP-1252 can hold is not touched; only runs that would lose characters are
        // rewritten.
        if (!sheet.TextStyles[styleNo].Unicode || Cp1252::canEncode(run.text()))
            return;
        QTextCursor cursor(editor.document());
        cursor.setPosition(run.position());
        cursor.setPosition(run.position() + run.length(), QTextCursor::KeepAnchor);
        // Replaces exactly the selected run and passes its own format, so the style number
        // survives for convertStyles.
        cursor.insertText(Cp1252::decode(Cp1252::encode(run.text())), run.charFormat());
    });
    // Must follow the rewriting: once the styles are no longer Unicode, the test above would skip
    // each run.
    convertStyles(editor, false);
    return true;
}

bool ConvertToUnicode(RichViewEdit &editor)
{
    if (!anyRun(editor, false))
        return false;
    RichEditBlock step(editor.richDocument());
    convertStyles(editor, true);
    return true;
}

} // namespace NoteUnicode
