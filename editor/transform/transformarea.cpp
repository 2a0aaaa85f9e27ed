// TTransformArea: text conversions and selection commands of the note editor.
#include "editor/transform/transformarea.h"

#include "core/utils/itemkinds.h"
#include "editor/transform/noteunicode.h"
#include "editor/transform/selectedtext.h"
#include "editor/transform/textconversions.h"
#include "editor/window/actionregistry.h"
#include "platform/richtext/richviewedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>

namespace {

using When = TEnabledWhen;
using TScope = TTransformArea::TScope;
using TextConversions::TTrimSide;
// Registers the commands that select, convert, copy and paste text, and carries them out on the
// editor or outline item that the context names at that moment. No editor is kept between calls,
// so each command asks for it anew and copes with null. The word and line conversions share one
// path: selectIfNone settles the selection, SelectedText reads it, a function of TextConversions
// rewrites it, and the result goes back only if it differs. The cut, copy and paste of the Edit
// menu are left to TGeneralClipboard.
constexpr const char *Conversions = "conversions";

// A note behind the unlock panel does not count as shown, which keeps the commands that use this
// test disabled.
bool noteShown(const TEditorState &state)
{
    return state.ShownItemKind == ItemKind::Note && !state.UnlockPanelShown;
}

} // namespace

// The clipboard copies its callbacks from m_context, not from the parameter, which has been moved
// from by then. This needs m_context declared before m_clipboard.
TTransformArea::TTransformArea(TTransformContext context)
    : m_context(std::move(context))
    , m_clipboard(m_context.workingPlace, m_context.outlineClipboard)
{
}

// Defined here because destroying the unique_ptr needs the full QMenu type, which the header only
// declares.
TTransformArea::~TTransformArea() = default;

void TTransformArea::registerActions(TActionRegistry &actions)
{
    // One row for each command that rewrites a selection inside one text item; the rows differ
    // only in scope and conversion.
    struct TItemCommand
    {
        const char *name;
        const char *caption;
        TScope scope;
        std::function<std::optional<QString>(const QString &)> convert;
    };
    // Trimming cannot fail, so its result is wrapped in an optional to fit the same column as the
    // numeral conversions.
    const auto trimmed = [](TTrimSide side) {
        return [side](const QString &text) { return std::optional(TextConversions::Trim(text, side)); };
    };
    const TItemCommand itemCommands[] = {
        { "qbaRomanToNum", "Roman To Numeric", TScope::Word, TextConversions::RomanToNumeric },
        { "qbaNumToRoman", "Numeric To Roman", TScope::Word, TextConversions::NumericToRoman },
        { "qbaNumberToText", "Convert Number To Text Equivalent", TScope::Word, TextConversions::NumberToText },
        { "qbaTrimLeftSpaces", "Trim Left Spaces", TScope::Line, trimmed(TTrimSide::Left) },
        { "qbaTrimRightSpaces", "Trim Right Spaces", TScope::Line, trimmed(TTrimSide::Right) },
        { "qbaTrimAllSpaces", "Trim Spaces from Left and Right", TScope::Line, trimmed(TTrimSide::Both) },
    };
    // The row is captured by copy, because the table is gone by the time an action is triggered.
    for (const TItemCommand &command : itemCommands)
        actions.add({ command.name, command.caption, {}, When::NoteFocused, Conversions },
            [this, command] { convertInItem(command.scope, command.convert); });
    actions.add(
        { "qbaCondenseSpaces", "Condense Spaces", {}, When::NoteFocused, Conversions }, [this] { condenseSpaces(); });
    actions.add({ "qbaSortTextLinesAsc", "Sort Text Lines Ascending Order", {}, When::NoteFocused, Conversions },
        [this] { sortLines(); });
    actions.add({ "qbaMakeTextWithDoubleQuotes", "Enclose Text in Double Quotes",
                    QKeySequence(Qt::CTRL | Qt::Key_Apostrophe), When::NoteFocused, Conversions },
        [this] { encloseInQuotes(QLatin1Char('"')); });
    actions.add({ "qbaMakeTextWithSingleQuotes", "Enclose Text in Single Quotes",
                    QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Apostrophe), When::NoteFocused, Conversions },
        [this] { encloseInQuotes(QLatin1Char('\'')); });
    actions.add({ "qbaJoinParagraphs", "Join Paragraphs Together", {}, When::NoteFocused, Conversions },
        [this] { joinParagraphs(); });
    // The registry calls this after applying the general rule, so it has the last word over
    // When::Always.
    const TActionUpdate whenNote
        = [](QAction &action, const TEditorState &state) { action.setEnabled(noteShown(state)); };
    actions.add(
        { "qbaConvFromUnicode", "Convert Note to Non-Unicode", {}, When::Always, Conversions },
        [this] { convertNote(false); }, whenNote);
    actions.add(
        { "qbaConvTooUnicode", "Convert Note to Unicode", {}, When::Always, Conversions },
        [this] { convertNote(true); }, whenNote);
    // The two plain-text commands carry no whenNote, since they also work on the name of an
    // outline item.
    actions.add({ "qbaCopyAsPlainText", "Copy As Plain Text", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_C),
                    When::Always, Conversions },
        [this] { copyAsPlainText(); });
    actions.add({ "qbaPasteAsPlainText", "Paste As Plain Text", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_V),
                    When::Always, Conversions },
        [this] { pasteAsPlainText(); });
    // These three stay enabled wherever the focus is; the clipboard picks its target when the
    // action is triggered.
    actions.add({ "qbaGenCopy", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C), When::Always, Conversions },
        [this] { m_clipboard.run(TClipboardCommand::Copy); });
    actions.add({ "qbaGenPaste", "Paste", QKeySequence(Qt::CTRL | Qt::Key_V), When::Always, Conversions },
        [this] { m_clipboard.run(TClipboardCommand::Paste); });
    actions.add({ "qbaGenCut", "Cut", QKeySequence(Qt::CTRL | Qt::Key_X), When::Always, Conversions },
        [this] { m_clipboard.run(TClipboardCommand::Cut); });
    // Makes a handler from a selection method of the view. The editor is fetched at the time of
    // the trigger, and without one nothing happens.
    const auto onEditor = [this](void (RichView::*select)()) {
        return [this, select] {
            if (RichViewEdit *editor = m_context.activeEditor())
                (editor->*select)();
        };
    };
    actions.add(
        { "qbaSelectWord", "Select Word", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_W), When::Always, Conversions },
        onEditor(&RichView::selectWord), whenNote);
    actions.add(
        { "qbaSelectLine", "Select Line", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_L), When::Always, Conversions },
        onEditor(&RichView::selectLine), whenNote);
    actions.add(
        { "qbaSelectParagraph", "Select Paragraph/Item", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P), When::Always,
            Conversions },
        [this] { selectParagraph(); }, whenNote);
    actions.add(
        { "qbaDeleteCurrentLine", "Delete Current Line", QKeySequence(Qt::CTRL | Qt::Key_L), When::Always,
            Conversions },
        [this] { deleteCurrentLine(); }, whenNote);
    // Has to come after the actions above, because fill looks them up by name and an unknown name
    // ends the program.
    buildConversionMenu(actions);
}

void TTransformArea::buildConversionMenu(TActionRegistry &actions)
{
    constexpr const char *Entries[]
        = { "qbaRomanToNum", "qbaNumToRoman", "qbaNumberToText", "-", "qbaTrimLeftSpaces", "qbaTrimRightSpaces",
              "qbaTrimAllSpaces", "qbaCondenseSpaces", "-", "qbaSortTextLinesAsc", "qbaMakeTextWithDoubleQuotes",
              "qbaMakeTextWithSingleQuotes", "qbaJoinParagraphs", "-", "qbaConvFromUnicode", "qbaConvTooUnicode" };
    // The menu has no parent, and QAction::setMenu takes no ownership, so m_conversionMenu must
    // keep it alive while the holder action uses it.
    m_conversionMenu = std::make_unique<QMenu>(QStringLiteral("Special Text/Paragraph Conversion"));
    actions.fill(*m_conversionMenu, Entries);
    // Registered without a function to run: the action only opens the submenu.
    QAction &holder = actions.add(
        { "sbmiSpecialConversion", "Special Text/Paragraph Conversion", {}, When::NoteFocused, Conversions }, {});
    holder.setMenu(m_conversionMenu.get());
}

// An existing selection is kept. The result can be null, and the selection can still be empty when
// there is no word or line to take, so callers check both.
RichViewEdit *TTransformArea::selectIfNone(TScope scope) const
{
    RichViewEdit *editor = m_context.activeEditor();
    if (editor && !editor->textCursor().hasSelection()) {
        if (scope == TScope::Word)
            editor->selectWord();
        else
            editor->selectLine();
    }
    return editor;
}

// With the caret in "XIV" and Word scope, the word is selected, converted to "14", written back
// and left selected. A selection that spans several text items stays as it is, because
// ReplaceInItem refuses it.
void TTransformArea::convertInItem(TScope scope, const std::function<std::optional<QString>(const QString &)> &convert)
{
    RichViewEdit *editor = selectIfNone(scope);
    if (!editor)
        return;
    const QString text = SelectedText::Text(*editor);
    if (text.isEmpty())
        return;
    // No result, or one equal to the old text, writes nothing and so adds no undo step.
    if (const std::optional<QString> converted = convert(text); converted && *converted != text)
        SelectedText::ReplaceInItem(*editor, *converted);
}

void TTransformArea::encloseInQuotes(QChar quote)
{
    RichViewEdit *editor = selectIfNone(TScope::Word);
    if (!editor)
        return;
    const QString text = SelectedText::Text(*editor);
    if (!text.isEmpty()) {
        SelectedText::ReplaceInItem(*editor, quote + text + quote);
        return;
    }
    // With no word at the caret, an empty pair of quotes goes in and the caret steps back between
    // them, ready for typing.
    editor->insertText(QString(2, quote));
    editor->moveCursor(QTextCursor::PreviousCharacter);
}

void TTransformArea::condenseSpaces()
{
    RichViewEdit *editor = selectIfNone(TScope::Line);
    // Without an editor the text is empty and condensing leaves it equal, so the insertion below
    // is not reached with a null pointer.
    const QString text = editor ? SelectedText::Text(*editor) : QString();
    const QString condensed = TextConversions::CondenseSpaces(text);
    // Written with insertText because the selection may cover several text items, which
    // ReplaceInItem would turn down.
    if (condensed != text)
        editor->insertText(condensed);
}

void TTransformArea::sortLines()
{
    RichViewEdit *editor = m_context.activeEditor();
    if (!editor)
        return;
    // With nothing selected the whole note is sorted, not just the line at the caret.
    if (!editor->textCursor().hasSelection())
        editor->selectAll();
    const QString text = SelectedText::Text(*editor);
    if (!text.isEmpty())
        editor->insertText(TextConversions::SortLines(text));
}

void TTransformArea::joinParagraphs()
{
    RichViewEdit *editor = m_context.activeEditor();
    // Joining needs a selection made by the user; none is made for them here.
    if (!editor || !editor->textCursor().hasSelection())
        return;
    // Override cursors stack, so each set needs its restore; an early return between the two would
    // leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    editor->insertText(TextConversions::JoinParagraphs(SelectedText::Text(*editor)));
    QApplication::restoreOverrideCursor();
}

void TTransformArea::convertNote(bool toUnicode)
{
    // Asks for the note editor, not the focused one, so the conversion also works while the focus
    // is elsewhere. A read-only note is left unchanged.
    RichViewEdit *editor = m_context.noteEditor();
    if (!editor || editor->isReadOnly())
        return;
    if (toUnicode)
        NoteUnicode::ConvertToUnicode(*editor);
    else
        NoteUnicode::ConvertToAnsi(*editor);
}

void TTransformArea::copyAsPlainText()
{
    // The outline comes first: while it has the focus, the item's whole name is copied whatever is
    // selected in an editor.
    if (const std::optional<QString> name = m_context.focusedItemName()) {
        QApplication::clipboard()->setText(*name);
        return;
    }
    RichViewEdit *editor = m_context.activeEditor();
    // Without a selection the clipboard keeps what it held.
    if (editor && editor->textCursor().hasSelection())
        QApplication::clipboard()->setText(SelectedText::Text(*editor));
}

void TTransformArea::pasteAsPlainText()
{
    const QString text = QApplication::clipboard()->text();
    // A clipboard holding only a picture, for example, gives no text; stopping here keeps an
    // outline item from being renamed to nothing.
    if (text.isEmpty())
        return;
    if (m_context.focusedItemName()) {
        m_context.renameFocusedItem(text);
        return;
    }
    RichViewEdit *editor = m_context.activeEditor();
    if (!editor)
        return;
    // Inserting may scroll the view to the caret, so the old scroll position is set again
    // afterwards.
    const int scroll = editor->verticalScrollBar()->value();
    editor->insertText(text);
    editor->verticalScrollBar()->setValue(scroll);
}

void TTransformArea::selectParagraph()
{
    if (RichViewEdit *editor = m_context.activeEditor()) {
        editor->selectWord();
        editor->selectCurrentItem();
    }
}

void TTransformArea::deleteCurrentLine()
{
    RichViewEdit *editor = m_context.activeEditor();
    if (!editor)
        return;
    editor->selectLine();
    // textCursor() returns a copy, but removing text through it changes the document itself. When
    // selectLine finds nothing to select, nothing is deleted.
    if (editor->textCursor().hasSelection())
        editor->textCursor().removeSelectedText();
}
