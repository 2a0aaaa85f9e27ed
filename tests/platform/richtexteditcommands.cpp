// The editor's commands: each one's item dump as written by hand, and one undo giving the dump before it.
#include "platform/richtext/pageobject.h"
#include "platform/richtext/richitemdump.h"
#include "platform/richtext/richviewedit.h"
#include "support/rvffixtures.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

using RvfFixture::line;
using RvfFixture::text;

// Styles: 0 Normal, 1 Bold, 2 Link (a jump style). Paragraphs: "Hello " "world" "link"(tagged), then "Second".
// Linear positions: "Hello world" 0..11, "link" 11..15, the paragraph break, "Second" 16..22.
QByteArray twoParagraphs()
{
    // The first, second and last numbers of the header match what follows: three text styles, two
    // paragraph styles and four items. Adding a style or an item means changing the header too,
    // and usually the linear positions used by the cases below.
    QByteArray out = RvfFixture::header("3 2 0 4");
    out += RvfFixture::normalTextStyle();
    out += line("10 -2147483640 536870911 536870911 536870911 1 0 1 1 0 1 0") + text("Bold") + text("Arial");
    out += line("10 16711680 536870911 255 536870911 4 0 1 1 1 0 0") + text("Link") + text("Arial");
    out += RvfFixture::leftParaStyle();
    out += line("2 0 0 0 0 0 100 0 0 -2147483640 0 15 536870911 1") + text("Centered");
    // In an item's line the first number is its text style, the second its paragraph style, and
    // the last is 1 where the item starts a paragraph. The tag and the text follow, so "world" (1
    // 0 0) is Bold and continues the paragraph that "Hello " opened.
    out += line("0 0 1") + text("") + text("Hello ");
    out += line("1 0 0") + text("") + text("world");
    out += line("2 0 0") + text("quillbox://id.7") + text("link");
    out += line("0 0 1") + text("") + text("Second");
    return out;
}

// Columns are the item's index, kind, style number, P for a paragraph start or - for a
// continuation, content, tag and checkpoint. The text is compared exactly, including the line
// break after the last item.
const char *const TwoParagraphsDump = R"(- 0 text 0 P "Hello " tag="" cp=-
- 1 text 1 - "world" tag="" cp=-
- 2 text 2 - "link" tag="quillbox://id.7" cp=-
- 3 text 0 P "Second" tag="" cp=-
)";

// A page object that paints nothing and keeps a number.
class CounterObject : public PageObject
{
public:
    QString className() const override { return QStringLiteral("TTestCounter"); }
    bool load(const QByteArray &stream) override
    {
        value = stream.toInt();
        return true;
    }
    // Writes the decimal text that load() reads back.
    QByteArray save() const override { return QByteArray::number(value); }
    void paint(QPainter &, const QRectF &) const override { }
    int value = 0;
};

// Sends the character through the editor's key handling, which decides the style at a hyperlink's
// end; insertText() would bypass that path.
void typeCharacter(RichViewEdit &edit, QChar character)
{
    // The key code is 0, so the character travels only in the event's text.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
    // sendEvent() delivers the press before it returns, so the dump taken right afterwards already
    // holds the character.
    QCoreApplication::sendEvent(&edit, &press);
}

// One row of the table: where to select, what to run, and the whole dump expected afterwards,
// untouched items included.
struct EditCase
{
    const char *name;
    int selectionStart;
    // A length, not an end position; 0 leaves a plain caret.
    int selectionLength;
    std::function<void(RichViewEdit &)> command;
    const char *expected;
};

// Each case starts from twoParagraphs(). At a boundary between runs, new text joins the run on its
// left: "X\r\nY" at 6 puts X on the end of "Hello ", the \r\n counts as one break, and Y opens a
// paragraph in the same style 0 with "world" following it. With a leading break nothing goes
// before it, so "Hello " stays as it was and no empty item appears. Items that are not text show a
// fixed negative number in place of a text style.
const EditCase editCases[] = {
    { "text inside a run joins the run", 3, 0, [](RichViewEdit &edit) { edit.insertText(QStringLiteral("new")); },
        R"(- 0 text 0 P "Helnewlo " tag="" cp=-
- 1 text 1 - "world" tag="" cp=-
- 2 text 2 - "link" tag="quillbox://id.7" cp=-
- 3 text 0 P "Second" tag="" cp=-
)" },
    { "line breaks in text start paragraphs", 6, 0,
        [](RichViewEdit &edit) { edit.insertText(QStringLiteral("X\r\nY")); },
        R"(- 0 text 0 P "Hello X" tag="" cp=-
- 1 text 0 P "Y" tag="" cp=-
- 2 text 1 - "world" tag="" cp=-
- 3 text 2 - "link" tag="quillbox://id.7" cp=-
- 4 text 0 P "Second" tag="" cp=-
)" },
    { "a leading line break starts a paragraph", 6, 0,
        [](RichViewEdit &edit) { edit.insertText(QStringLiteral("\r\nY")); },
        R"(- 0 text 0 P "Hello " tag="" cp=-
- 1 text 0 P "Y" tag="" cp=-
- 2 text 1 - "world" tag="" cp=-
- 3 text 2 - "link" tag="quillbox://id.7" cp=-
- 4 text 0 P "Second" tag="" cp=-
)" },
    { "text replaces the selection", 0, 6, [](RichViewEdit &edit) { edit.insertText(QStringLiteral("Bye ")); },
        R"(- 0 text 0 P "Bye " tag="" cp=-
- 1 text 1 - "world" tag="" cp=-
- 2 text 2 - "link" tag="quillbox://id.7" cp=-
- 3 text 0 P "Second" tag="" cp=-
)" },
    { "tagged text is an item of its own", 22, 0,
        [](RichViewEdit &edit) {
            // Nothing is selected, so no existing item changes; the style is kept for the next
            // insertion. That is why "go" comes out in style 2 and not in the 0 of "Second" before
            // it.
            edit.applyTextStyle(2);
            edit.insertText(QStringLiteral("go"), QStringLiteral("quillbox://id.9"));
        },
        R"(- 0 text 0 P "Hello " tag="" cp=-
- 1 text 1 - "world" tag="" cp=-
- 2 text 2 - "link" tag="quillbox://id.7" cp=-
- 3 text 0 P "Second" tag="" cp=-
- 4 text 2 - "go" tag="quillbox://id.9" cp=-
)" },
    { "typing at a hyperlink's end does not extend it", 15, 0, [](RichViewEdit &edit) { typeCharacter(edit, u'!'); },
        R"(- 0 text 0 P "Hello " tag="" cp=-
- 1 text 1 - "world" tag="" cp=-
- 2 text 2 - "link" tag="quillbox://id.7" cp=-
- 3 text 1 - "!" tag="" cp=-
- 4 text 0 P "Second" tag="" cp=-
)" },
    { "typing inside a hyperlink extends it", 13, 0, [](RichViewEdit &edit) { typeCharacter(edit, u'!'); },
        R"(- 0 text 0 P "Hello " tag="" cp=-
- 1 text 1 - "world" tag="" cp=-
- 2 text 2 - "li!nk" tag="quillbox://id.7" cp=-
- 3 text 0 P "Second" tag="" cp=-
)" },
    { "a picture goes between two runs", 6, 0,
        [](RichViewEdit &edit) {
            // Position 6 is exactly where "Hello " ends and "world" begins, so neither run is
            // split. The dump prints the picture's class name, not its bytes.
            edit.insertPicture(RichPicture { QStringLiteral("TPNGObject"), RvfFixture::tinyPng() });
        },
        R"(- 0 text 0 P "Hello " tag="" cp=-
- 1 picture -3 - "TPNGObject" tag="" cp=-
- 2 text 1 - "world" tag="" cp=-
- 3 text 2 - "link" tag="quillbox://id.7" cp=-
- 4 text 0 P "Second" tag="" cp=-
)" },
    { "a hot picture carries its target", 0, 0,
        [](RichViewEdit &edit) {
            // Inserted at 0, the picture becomes the paragraph's first item, so the P moves to it
            // and "Hello " turns into a continuation.
            edit.insertHotPicture(RichPicture { QStringLiteral("TPNGObject"), RvfFixture::tinyPng() },
                QStringLiteral("http://example.com"));
        },
        R"(- 0 hotpicture -10 P "TPNGObject" tag="http://example.com" cp=-
- 1 text 0 - "Hello " tag="" cp=-
- 2 text 1 - "world" tag="" cp=-
- 3 text 2 - "link" tag="quillbox://id.7" cp=-
- 4 text 0 P "Second" tag="" cp=-
)" },
    { "a line takes a paragraph of its own", 8, 0, [](RichViewEdit &edit) { edit.insertBreak(2); },
        R"(- 0 text 0 P "Hello " tag="" cp=-
- 1 text 1 - "wo" tag="" cp=-
- 2 break -1 P "" tag="" cp=-
- 3 text 1 P "rld" tag="" cp=-
- 4 text 2 - "link" tag="quillbox://id.7" cp=-
- 5 text 0 P "Second" tag="" cp=-
)" },
    { "a tab before a paragraph's text", 16, 0, [](RichViewEdit &edit) { edit.insertTab(); },
        R"(- 0 text 0 P "Hello " tag="" cp=-
- 1 text 1 - "world" tag="" cp=-
- 2 text 2 - "link" tag="quillbox://id.7" cp=-
- 3 tab -12 P "" tag="" cp=-
- 4 text 0 - "Second" tag="" cp=-
)" },
    { "a bullet at the end", 22, 0,
        [](RichViewEdit &edit) { edit.insertBullet(QStringLiteral("ImageListNoteBullets"), 3); },
        R"(- 0 text 0 P "Hello " tag="" cp=-
- 1 text 1 - "world" tag="" cp=-
- 2 text 2 - "link" tag="quillbox://id.7" cp=-
- 3 text 0 P "Second" tag="" cp=-
- 4 bullet -6 - "ImageListNoteBullets:3" tag="" cp=-
)" },
    { "a hotspot carries its target", 22, 0,
        [](RichViewEdit &edit) {
            // The dump prints the list's name with the first number, 1, and the target as the tag;
            // the second number does not appear in it.
            edit.insertHotspot(QStringLiteral("ImageListNoteBullets"), 1, 2, QStringLiteral("x"));
        },
        R"(- 0 text 0 P "Hello " tag="" cp=-
- 1 text 1 - "world" tag="" cp=-
- 2 text 2 - "link" tag="quillbox://id.7" cp=-
- 3 text 0 P "Second" tag="" cp=-
- 4 hotspot -4 - "ImageListNoteBullets:1" tag="x" cp=-
)" },
    { "a control by its class", 11, 0,
        [](RichViewEdit &edit) {
            // Position 11 lies between "world" and "link", and the control takes neither the
            // link's style nor its tag. The dump names it by className(), not by the name Counter1
            // given here.
            edit.insertControl(std::make_shared<CounterObject>(), QStringLiteral("Counter1"), 40, 20);
        },
        R"(- 0 text 0 P "Hello " tag="" cp=-
- 1 text 1 - "world" tag="" cp=-
- 2 control -5 - "TTestCounter" tag="" cp=-
- 3 text 2 - "link" tag="quillbox://id.7" cp=-
- 4 text 0 P "Second" tag="" cp=-
)" },
    { "RVF joins the caret's paragraph", 16, 0,
        [](RichViewEdit &edit) { ASSERT_TRUE(edit.insertRvf(RvfFixture::oneParagraph())); },
        R"(- 0 text 0 P "Hello " tag="" cp=-
- 1 text 1 - "world" tag="" cp=-
- 2 text 2 - "link" tag="quillbox://id.7" cp=-
- 3 text 0 P "HelloSecond" tag="" cp=-
)" },
    { "a text style on a selection", 0, 5, [](RichViewEdit &edit) { edit.applyTextStyle(1); },
        R"(- 0 text 1 P "Hello" tag="" cp=-
- 1 text 0 - " " tag="" cp=-
- 2 text 1 - "world" tag="" cp=-
- 3 text 2 - "link" tag="quillbox://id.7" cp=-
- 4 text 0 P "Second" tag="" cp=-
)" },
    { "bold over mixed styles keeps each run's other properties", 3, 10,
        [](RichViewEdit &edit) {
            // The selection runs from 3 to 13 and covers "lo ", "world" and "li". Normal made bold
            // equals style 1, so "lo " merges with "world" into one item. No style matches a bold
            // Link, so a new one is appended after 0 to 2 as number 3, and "nk" keeps style 2.
            TFontInfo bold;
            bold.Style = RichFontStyle::Bold;
            // Only the property named here is taken from the font; the other fields of bold are
            // left at their defaults and must not reach the runs, or the link would lose its own
            // look.
            edit.applyFontChange(RichFontChange(RichFontProperty::Bold, bold));
        },
        R"(- 0 text 0 P "Hel" tag="" cp=-
- 1 text 1 - "lo world" tag="" cp=-
- 2 text 3 - "li" tag="quillbox://id.7" cp=-
- 3 text 2 - "nk" tag="quillbox://id.7" cp=-
- 4 text 0 P "Second" tag="" cp=-
)" },
    { "a checkpoint on the caret's item", 8, 0, [](RichViewEdit &edit) { edit.setCheckpoint(QStringLiteral("mark")); },
        R"(- 0 text 0 P "Hello " tag="" cp=-
- 1 text 1 - "world" tag="" cp="mark"
- 2 text 2 - "link" tag="quillbox://id.7" cp=-
- 3 text 0 P "Second" tag="" cp=-
)" },
};

class EditCommand : public ::testing::TestWithParam<EditCase>
{
};

} // namespace

// Runs once for each row of editCases with a fresh editor, so no case sees another's styles or
// undo history.
TEST_P(EditCommand, GivesItsDumpAndUndoesInOneStep)
{
    const EditCase &test = GetParam();
    RichViewEdit edit;
    ASSERT_EQ(edit.loadRvf(twoParagraphs()), RichLoadResult::Loaded);
    // Proves the starting point first, so that a later mismatch can be blamed on the command. One
    // side is a std::string, so the text is compared and not the pointers.
    ASSERT_EQ(RichItemDump::dump(edit.richDocument()).toStdString(), TwoParagraphsDump);
    edit.setSelection(test.selectionStart, test.selectionLength);

    // An ASSERT inside a command leaves only that lambda; the failure is recorded, but the checks
    // below still run.
    test.command(edit);
    EXPECT_EQ(RichItemDump::dump(edit.richDocument()).toStdString(), test.expected) << test.name;

    // Exactly one undo. A command that split its work into two steps would leave half of it
    // behind, and the dump below would differ.
    edit.document()->undo();
    EXPECT_EQ(RichItemDump::dump(edit.richDocument()).toStdString(), TwoParagraphsDump) << test.name;
}

// Without a name generator the cases are numbered by their place in the array, which is why the
// checks print test.name.
INSTANTIATE_TEST_SUITE_P(RichViewEdit, EditCommand, ::testing::ValuesIn(editCases));

TEST(RichViewEdit, RemovingACheckpointIsOneStep)
{
    RichViewEdit edit;
    ASSERT_EQ(edit.loadRvf(twoParagraphs()), RichLoadResult::Loaded);
    // Position 8 is inside "world" (6 to 11). Setting and removing both act on the caret's item,
    // so the caret must stay there between the two calls.
    edit.setCaretPosition(8);
    edit.setCheckpoint(QStringLiteral("mark"));
    // Taken between the two commands, because the single undo must return here and not to the note
    // as loaded.
    const QString withCheckpoint = RichItemDump::dump(edit.richDocument());

    edit.removeCheckpoint();
    EXPECT_EQ(RichItemDump::dump(edit.richDocument()).toStdString(), TwoParagraphsDump);
    edit.document()->undo();
    EXPECT_EQ(RichItemDump::dump(edit.richDocument()), withCheckpoint);
}

TEST(RichViewEdit, ParagraphStylesAndConversionsReachEverySelectedParagraph)
{
    RichViewEdit edit;
    ASSERT_EQ(edit.loadRvf(twoParagraphs()), RichLoadResult::Loaded);
    // From 3 to 18, across the paragraph break and two characters into "Second". Both paragraphs
    // are only partly selected, yet both must change.
    edit.setSelection(3, 15);
    edit.applyParaStyle(1);
    // paraNo() takes an item's index, not a paragraph's: 0 is "Hello " and 3 is "Second".
    EXPECT_EQ(edit.richDocument().topLevel().paraNo(0), 1);
    EXPECT_EQ(edit.richDocument().topLevel().paraNo(3), 1);
    edit.document()->undo();
    EXPECT_EQ(edit.richDocument().topLevel().paraNo(3), 0);

    // A bare caret two characters into "Second", so the conversion may reach only that paragraph.
    edit.setCaretPosition(18);
    // The conversion receives a copy of the paragraph's style and returns the wanted one; the
    // editor then finds or appends a style to match.
    edit.applyParaConversion([](TParaInfo para) {
        para.Alignment = RichAlignment::Right;
        return para;
    });
    EXPECT_EQ(edit.richDocument().topLevel().paraNo(0), 0);
    const int converted = edit.richDocument().topLevel().paraNo(3);
    // The table holds 0 and 1, neither of them right-aligned, so the new style gets number 2. The
    // check is fatal because the number indexes ParaStyles below.
    ASSERT_EQ(converted, 2) << "a right-aligned copy of Left is appended";
    EXPECT_EQ(edit.style().ParaStyles[converted].Alignment, RichAlignment::Right);
    EXPECT_FALSE(edit.style().ParaStyles[converted].Standard);
}
