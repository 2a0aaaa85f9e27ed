// Text transformations as a table of notes, selections and results; the whole-note Unicode conversions as one undo
// step; selecting and deleting lines.
#include "editor/transform/transformarea.h"

#include "editor/transform/noteunicode.h"
#include "editor/transform/textconversions.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richviewedit.h"

#include <QTextCursor>

#include <gtest/gtest.h>

using TextConversions::TTrimSide;
using TScope = TTransformArea::TScope;

namespace {

// The values are indexes into the style list that load() builds, so the order here and the order
// there must agree.
enum : int { Plain = 0, Bold = 1 };

// An item without paraStart continues the paragraph of the item before it, which is how a note
// gets two formats on one line. The bytes are read as UTF-8.
RichContentItem text(int styleNo, const char *text, bool paraStart = false)
{
    RichContentItem item;
    item.styleNo = styleNo;
    item.text = QString::fromUtf8(text);
    item.paraStart = paraStart;
    return item;
}

class TransformAreaTest : public ::testing::Test
{
protected:
    // Both editor callbacks return the same editor, looked up at each call. The third callback
    // gives no text and the fourth ignores what it receives, so no test here may depend on either.
    TransformAreaTest()
        : area(TTransformContext {
            [this] { return &editor; },
            [this] { return &editor; },
            [] { return std::optional<QString>(); },
            [](const QString &) {},
        })
    {
    }
    // Replaces the whole note, so one editor can serve many cases in a row. The first style of a
    // fresh sheet is kept as Plain and the bold one is put behind it at index 1.
    void load(std::vector<RichContentItem> items)
    {
        RichContent content;
        TFontInfo bold;
        bold.StyleName = QStringLiteral("Bold");
        bold.Style = RichFontStyle::Bold;
        content.sheet.TextStyles = { content.sheet.TextStyles[0], bold };
        content.items = std::move(items);
        editor.richDocument().setContent(content);
    }
    QString plain() const { return editor.richDocument().plainText(); }
    QString selected() const { return editor.textCursor().selectedText(); }

    // Declared before area so that it outlives it: area reaches the editor through callbacks that
    // capture the fixture.
    RichViewEdit editor;
    TTransformArea area;
};

} // namespace

TEST_F(TransformAreaTest, ConversionsRewriteTheSelectionOrTheWordOrLineAtTheCaret)
{
    // Builds a command to be run later. Scope and conversion are captured by value because the
    // parameters are gone by the time the table's loop calls it.
    const auto inItem = [this](TScope scope, std::function<std::optional<QString>(const QString &)> convert) {
        return [this, scope, convert] { area.convertInItem(scope, convert); };
    };
    // Trim gives a plain string; the optional around it fits the signature convertInItem takes,
    // where an empty optional means there is nothing to convert.
    const auto trimmed = [](TTrimSide side) {
        return [side](const QString &text) { return std::optional(TextConversions::Trim(text, side)); };
    };
    struct Case
    {
        const char *what;
        std::vector<RichContentItem> note;
        // Counts characters from the start of the note, with one for each paragraph break,
        // although plain() shows a break as \r\n.
        int start; // linear
        int length; // 0: the caret alone
        std::function<void()> command;
        const char *expected;
        // Empty when the command leaves only a caret.
        const char *selectedAfter;
    };
    const std::vector<Case> cases = {
        { "the word XIV at the caret becomes 14, selected", { text(Plain, "Year XIV now", true) }, 7, 0,
            inItem(TScope::Word, TextConversions::RomanToNumeric), "Year 14 now", "14" },
        { "no Roman numeral: nothing", { text(Plain, "Year ABC now", true) }, 7, 0,
            inItem(TScope::Word, TextConversions::RomanToNumeric), "Year ABC now", "ABC" },
        { "1994 as a numeral", { text(Plain, "in 1994", true) }, 4, 0,
            inItem(TScope::Word, TextConversions::NumericToRoman), "in MCMXCIV", "MCMXCIV" },
        { "0 has no numeral and stays", { text(Plain, "in 0", true) }, 3, 0,
            inItem(TScope::Word, TextConversions::NumericToRoman), "in 0", "0" },
        { "0 has no words and stays", { text(Plain, "in 0", true) }, 3, 0,
            inItem(TScope::Word, TextConversions::NumberToText), "in 0", "0" },
        { "a line trimmed on the left", { text(Plain, "   three  ", true) }, 5, 0,
            inItem(TScope::Line, trimmed(TTrimSide::Left)), "three  ", "three  " },
        { "a line trimmed on both sides", { text(Plain, "\t two \t", true) }, 2, 0,
            inItem(TScope::Line, trimmed(TTrimSide::Both)), "two", "two" },
        { "a selection over two differently formatted words stays", { text(Plain, " one", true), text(Bold, "two ") },
            0, 8, inItem(TScope::Line, trimmed(TTrimSide::Both)), " onetwo ", " onetwo " },
        { "quotes around the word", { text(Plain, "say hi", true) }, 5, 0,
            [this] { area.encloseInQuotes(QLatin1Char('"')); }, "say \"hi\"", "\"hi\"" },
        { "single quotes around a selection", { text(Plain, "say hi", true) }, 0, 3,
            [this] { area.encloseInQuotes(QLatin1Char('\'')); }, "'say' hi", "'say'" },
        { "quotes between two spaces go in as a pair", { text(Plain, "a  b", true) }, 2, 0,
            [this] { area.encloseInQuotes(QLatin1Char('"')); }, "a \"\" b", "" },
        { "spaces condensed in the line", { text(Plain, "a   b    c", true) }, 1, 0, [this] { area.condenseSpaces(); },
            "a b c", "" },
        { "lines sorted without regard to case",
            { text(Plain, "b", true), text(Plain, "A", true), text(Plain, "c", true) }, 0, 0,
            [this] { area.sortLines(); }, "A\r\nb\r\nc\r\n", "" },
        { "two lines of a paragraph joined, the blank line kept",
            { text(Plain, "one", true), text(Plain, "two", true), text(Plain, "", true), text(Plain, "three", true) },
            0, 14, [this] { area.joinParagraphs(); }, "one two\r\n\r\nthree", "" },
        { "joining needs a selection", { text(Plain, "one", true), text(Plain, "two", true) }, 0, 0,
            [this] { area.joinParagraphs(); }, "one\r\ntwo", "" },
    };
    // Both checks are EXPECT, so a failing row is named by its text and the rows after it still
    // run.
    for (const Case &test : cases) {
        load(test.note);
        editor.setSelection(test.start, test.length);
        test.command();
        EXPECT_EQ(plain().toStdString(), std::string(test.expected)) << test.what;
        EXPECT_EQ(selected().toStdString(), std::string(test.selectedAfter)) << test.what;
    }
}

// The table can only show that nothing is selected; typing a letter shows where the caret is.
TEST_F(TransformAreaTest, QuotesInsertedAtAnEmptySpotLeaveTheCaretBetweenThem)
{
    load({ text(Plain, "a  b", true) });
    editor.setCaretPosition(2);
    area.encloseInQuotes(QLatin1Char('"'));
    editor.insertText(QStringLiteral("x"));
    EXPECT_EQ(plain(), QStringLiteral("a \"x\" b"));
}

// The é stays because the code page has it, while the omega and the Chinese character each become
// a question mark. They sit in two items of different styles, yet a single undo restores both.
TEST_F(TransformAreaTest, ACharacterOutsideTheCodePageIsConvertedAndUndoBringsItBack)
{
    load({ text(Plain, "Omega \u03A9 and caf\u00E9", true), text(Bold, " \u4E2D") });
    const int steps = editor.document()->availableUndoSteps();
    ASSERT_TRUE(NoteUnicode::ConvertToAnsi(editor));
    EXPECT_EQ(plain(), QStringLiteral("Omega ? and caf\u00E9 ?"));
    const RichItemList &items = editor.richDocument().topLevel();
    // The Unicode flag belongs to the style and not to the item, so it is looked up through each
    // item's style number.
    for (int index = 0; index < items.count(); ++index)
        EXPECT_FALSE(editor.style().TextStyles[items.styleNo(index)].Unicode) << index;
    EXPECT_FALSE(NoteUnicode::ConvertToAnsi(editor)) << "nothing left to convert";

    editor.undo();
    EXPECT_EQ(plain(), QStringLiteral("Omega \u03A9 and caf\u00E9 \u4E2D"));
    EXPECT_TRUE(editor.style().TextStyles[items.styleNo(0)].Unicode);
    EXPECT_FALSE(NoteUnicode::ConvertToUnicode(editor)) << "already Unicode: no step";
    // The count is back at its value from before the conversion: undo removed that one step, and
    // the refused conversion added none.
    EXPECT_EQ(editor.document()->availableUndoSteps(), steps);
}

TEST_F(TransformAreaTest, ConvertingToUnicodeIsOneStepThatUndoTakesBack)
{
    load({ text(Plain, "plain", true) });
    // Loaded text is already Unicode, so it has to be made ANSI first or the next conversion would
    // refuse. The undo below takes back only the second conversion, which leaves the flag off.
    ASSERT_TRUE(NoteUnicode::ConvertToAnsi(editor));
    ASSERT_TRUE(NoteUnicode::ConvertToUnicode(editor));
    EXPECT_TRUE(editor.style().TextStyles[editor.richDocument().topLevel().styleNo(0)].Unicode);
    EXPECT_EQ(plain(), QStringLiteral("plain"));
    editor.undo();
    EXPECT_FALSE(editor.style().TextStyles[editor.richDocument().topLevel().styleNo(0)].Unicode);
}

TEST_F(TransformAreaTest, TheLineAtTheCaretIsDeletedAndAParagraphItemSelected)
{
    load({ text(Plain, "first", true), text(Plain, "second", true) });
    // "first" takes 0 to 5 and its break one more, so 8 is inside "second". The text goes but the
    // break before it stays, leaving an empty last line.
    editor.setCaretPosition(8);
    area.deleteCurrentLine();
    EXPECT_EQ(plain(), QStringLiteral("first\r\n"));

    load({ text(Plain, "one ", true), text(Bold, "two words") });
    // Position 6 is inside "two words", which starts at 4. Only that item is selected, though "one
    // " belongs to the same paragraph.
    editor.setCaretPosition(6);
    area.selectParagraph();
    EXPECT_EQ(selected(), QStringLiteral("two words"));
}
