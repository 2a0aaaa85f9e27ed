// RVF in our form: golden bytes, and content that is not ours kept byte for byte behind the notice.
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richexportsource.h"
#include "platform/richtext/richplaintext.h"
#include "platform/richtext/rvfformat.h"
#include "platform/richtext/rvfreader.h"
#include "platform/richtext/rvfwriter.h"
#include "richtexttesthelpers.h"
#include "support/notefixtures.h"
#include "support/rvffixtures.h"

#include <QBuffer>
#include <QTextFrame>
#include <gtest/gtest.h>

using namespace RvfFixture;

namespace {

// The two ways of reading must agree: the direct text reader refuses the bytes and the document
// keeps them. The document then shows the notice as its single item, but its plain text is empty,
// so the notice cannot pass for the note's own words. Saving gives back the very bytes that were
// loaded.
void expectKeptForeign(const QByteArray &bytes, const std::string &what)
{
    QString text;
    EXPECT_FALSE(RvfReader::readPlainText(bytes, text)) << what;
    RichDocument document;
    EXPECT_EQ(document.loadRvf(bytes), RichLoadResult::KeptForeign) << what;
    EXPECT_TRUE(document.isForeign()) << what;
    ASSERT_EQ(document.itemCount(), 1) << what;
    EXPECT_EQ(document.itemText(0), RichDocument::foreignNotice()) << what;
    EXPECT_TRUE(document.plainText().isEmpty()) << what;
    EXPECT_TRUE(sameBytes(document.saveRvf(), bytes)) << what;
}

// Changes only the first place where the bytes occur. The expectation catches a fixture that no
// longer holds them; without it a case would quietly test an undamaged note.
QByteArray replaced(QByteArray bytes, const QByteArray &from, const QByteArray &to)
{
    const qsizetype at = bytes.indexOf(from);
    EXPECT_GE(at, 0) << from.toStdString();
    return bytes.replace(at, from.size(), to);
}

// "Hello" on a page of the fourth version, with the page record given.
QByteArray pagedNote(const QByteArray &pageLine)
{
    // The order is fixed: header, text styles, paragraph styles, page record, items. In the
    // header's numbers the first counts text styles, the second paragraph styles and the fourth
    // the records that follow.
    return headerOfVersion("4", "1 1 0 1") + normalTextStyle() + leftParaStyle() + pageLine + line("0 0 1") + text("")
        + text("Hello");
}

} // namespace

TEST(Rvf, WriterGivesTheHandWrittenBytesOfANewNote)
{
    RichDocument document;
    document.addPlainText(QStringLiteral("Hello"));
    EXPECT_TRUE(sameBytes(document.saveRvf(), oneParagraph()));
}

TEST(Rvf, PicturesKeepTheirFileNameAndAlternativeText)
{
    RichDocument document;
    ASSERT_EQ(document.loadRvf(namedPictures()), RichLoadResult::Loaded);
    const RichContent content = document.content();
    // Asserted before the two items are read. The first has a name and a text, the second has
    // none, so values must not run over from one picture to the next.
    ASSERT_GE(content.items.size(), 2u);
    EXPECT_EQ(content.items[0].object->picture.fileName, QStringLiteral("My Page_files/cat.png"));
    EXPECT_EQ(content.items[0].object->picture.altText, QStringLiteral("A cat"));
    EXPECT_TRUE(content.items[1].object->picture.fileName.isEmpty());
    EXPECT_TRUE(sameBytes(document.saveRvf(), namedPictures()));
}

TEST(Rvf, NotesWithoutNamedPicturesAreWrittenInTheFirstVersion)
{
    RichDocument document;
    ASSERT_EQ(document.loadRvf(namedPictures()), RichLoadResult::Loaded);
    RichContent content = document.content();
    // Once no picture has a name or a text, the content no longer needs the later version, and the
    // same items must come out with the first version's header.
    content.items[0].object->picture.fileName.clear();
    content.items[0].object->picture.altText.clear();
    document.setContent(content);
    // The number 67 is the length of the picture's data, which follows straight after its line.
    // The linked picture has its address in the text where the plain picture has an empty one.
    const QByteArray expected = header("1 1 0 3") + normalTextStyle() + leftParaStyle() + line("-3 0 1") + text("")
        + text("TPNGObject") + line("0 0 0 67") + bytes(tinyPng()) + line("-10 0 0") + text("http://example.com/")
        + text("TPNGObject") + line("1 1 0 67") + bytes(tinyPng()) + line("0 0 1") + text("") + text("after");
    EXPECT_TRUE(sameBytes(document.saveRvf(), expected));
}

// A page colour or margins need the fourth version; a plain page keeps the version the content had before, so
// notes written earlier are written again byte for byte.
TEST(Rvf, APagesColourAndMarginsAreWrittenInTheFourthVersionAndReadBack)
{
    const TColor cream = rgbColor(0xFF, 0xF8, 0xE0);
    // The page record holds the colour as a decimal number, so the expected line is built from the
    // same value.
    const QByteArray number = QByteArray::number(int(cream));
    // After the code -13 come the colour, a flag for margins, and left, top, right and bottom.
    // Margins of 20, 5, 5 and 10 give "1 20 5 5 10"; without margins the flag and all four numbers
    // are 0. A page without a colour is written with the number of clNone.
    const struct
    {
        const char *what;
        RichPage page;
        QByteArray pageLine;
    } cases[] = {
        { "colour and margins", { cream, QMargins(20, 5, 5, 10) },
            line(QByteArray("-13 " + number + " 1 20 5 5 10").constData()) },
        { "colour alone", { cream, std::nullopt }, line(QByteArray("-13 " + number + " 0 0 0 0 0").constData()) },
        { "margins alone", { clNone, QMargins(0, 0, 40, 0) }, line("-13 536870911 1 0 0 40 0") },
    };
    for (const auto &c : cases) {
        RichDocument document;
        document.addPlainText(QStringLiteral("Hello"));
        document.setPage(c.page);
        const QByteArray written = document.saveRvf();
        EXPECT_TRUE(sameBytes(written, pagedNote(c.pageLine))) << c.what;
        RichDocument reread;
        ASSERT_EQ(reread.loadRvf(written), RichLoadResult::Loaded) << c.what;
        EXPECT_EQ(reread.page(), c.page) << c.what;
        EXPECT_EQ(reread.plainText(), QStringLiteral("Hello")) << c.what;
        QString straight;
        // The direct text reader has to step over the page record, which adds nothing to the text.
        EXPECT_TRUE(RvfReader::readPlainText(written, straight)) << c.what;
        EXPECT_EQ(straight, QStringLiteral("Hello")) << c.what;
    }

    // The margins are the root frame's; the next note on a plain page gets the document's own margin back.
    RichDocument document;
    ASSERT_EQ(document.loadRvf(pagedNote(line(QByteArray("-13 " + number + " 1 20 5 5 10").constData()))),
        RichLoadResult::Loaded);
    EXPECT_EQ(document.rootFrame()->frameFormat().leftMargin(), 20);
    EXPECT_EQ(document.rootFrame()->frameFormat().bottomMargin(), 10);
    // Set by hand so that clearContent has a background to remove; the bytes are easy to find in
    // the saved note if it stays behind.
    document.background = { RichBackgroundStyle::Tiled, QStringLiteral("TPngImage"), QByteArray("picture bytes") };
    document.clearContent();
    EXPECT_TRUE(document.page().isPlain()) << "an emptied note is on a plain page";
    EXPECT_EQ(document.background, RichBackground()) << "an emptied note has no background picture";
    EXPECT_FALSE(document.saveRvf().contains("picture bytes")) << "nor does it save the one shown before";
    // The coloured page is loaded once more because clearContent has just made the page plain.
    // Without this the first note of the loop would have no margins to undo.
    ASSERT_EQ(document.loadRvf(pagedNote(line(QByteArray("-13 " + number + " 1 20 5 5 10").constData()))),
        RichLoadResult::Loaded);
    for (const QByteArray &older : { oneParagraph(), namedPictures() }) {
        ASSERT_EQ(document.loadRvf(older), RichLoadResult::Loaded);
        EXPECT_TRUE(document.page().isPlain());
        // With a plain page the frame's margin must return to the document's own value and not
        // stay at the 20 of the note before.
        EXPECT_EQ(document.rootFrame()->frameFormat().leftMargin(), document.documentMargin());
        EXPECT_TRUE(sameBytes(document.saveRvf(), older));
    }
}

// Written piece by piece to a device, a document gives the bytes it saves whole, whatever version its content needs.
TEST(Rvf, WrittenPieceByPieceADocumentGivesTheBytesItSavesWhole)
{
    // Each note needs something else from the writer: tables, picture names, a background record
    // before the items, or a page record.
    const struct
    {
        const char *what;
        QByteArray note;
    } cases[] = {
        { "tables and pictures of the first version", everyItemKind() },
        { "named pictures", namedPictures() },
        { "a background picture",
            header("1 1 0 1") + normalTextStyle() + leftParaStyle() + line("-7 2 67") + text("TPNGObject")
                + bytes(tinyPng()) + line("0 0 1") + text("") + text("Hello") },
        { "a coloured page with margins", pagedNote(line("-13 255 1 20 5 5 10")) },
    };
    for (const auto &c : cases) {
        RichDocument document;
        ASSERT_EQ(document.loadRvf(c.note), RichLoadResult::Loaded) << c.what;
        QByteArray written;
        // QBuffer puts its data straight into the array, so the bytes can be compared while the
        // device is still open.
        QBuffer device(&written);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
        ASSERT_TRUE(RvfWriter::write(RichExportSource(document), device)) << c.what;
        // Two comparisons, as both ways of writing could share a mistake: the pieces must equal
        // the whole, and both must equal the note that was loaded.
        EXPECT_TRUE(sameBytes(written, document.saveRvf())) << c.what;
        EXPECT_TRUE(sameBytes(written, c.note)) << c.what;
    }
}

TEST(Rvf, EmptyContentIsAnEmptyNote)
{
    RichDocument document;
    // The document itself takes zero bytes for an empty note. RvfReader refuses them, as the cut
    // at length 0 further below shows, so this case must be settled apart from reading. One empty
    // item remains.
    EXPECT_EQ(document.loadRvf(QByteArray()), RichLoadResult::Loaded);
    EXPECT_FALSE(document.isForeign());
    EXPECT_EQ(document.itemCount(), 1);
    EXPECT_TRUE(document.itemText(0).isEmpty());
}

TEST(Rvf, ContentOfOtherProgramsIsKeptBehindTheNotice)
{
    // The first case begins with the same line as our own notes, so that line alone must not
    // decide. The noise needs its length given because it starts with a zero byte. The last case
    // takes the version after LastVersion, so it stays a future one when that number rises.
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        { "RVF of another program", QByteArray("-8 1 3\r\n0 1 0 0 0 0\r\nHello\r\n") },
        { "RTF", QByteArray("{\\rtf1\\ansi Hello}") },
        { "binary noise", QByteArray("\x00\xff\x10\x80-8", 5) },
        { "our first line only", QByteArray("-8 1 3\r\n") },
        { "a version of our form yet to come",
            headerOfVersion(QByteArray::number(Rvf::LastVersion + 1).constData(), "1 1 0 0") + normalTextStyle()
                + leftParaStyle() },
    };
    for (const auto &c : cases)
        expectKeptForeign(c.bytes, c.what);
}

TEST(Rvf, DamagedContentIsKeptBehindTheNotice)
{
    const QByteArray note = everyItemKind();
    // Must match the table line of everyItemKind exactly, or the replacement finds nothing. It
    // starts with rows and columns and ends with the number of cells, here 3.
    const QByteArray tableLine = line("2 2 -100 1 1 2 2 2 2 2 536870911 -2147483640 -2147483640 0 0 3");
    // Each case changes one thing in a note that reads well, so that only this can be the reason
    // for refusal. A cell starts with row, column, row span and column span: "0 0 1 3" reaches a
    // third column in a grid of two, and moving the cell at 1,1 to 1,0 puts it on top of the one
    // already there. A background record is right before the items but not among them.
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        { "one record too many announced", replaced(note, header("3 2 1 21"), header("3 2 1 22")) },
        { "one record too few announced", replaced(note, header("3 2 1 21"), header("3 2 1 20")) },
        { "a text style too many", replaced(note, header("3 2 1 21"), header("4 2 1 21")) },
        { "bytes after the last record", note + line("0 0 1") + text("") + text("extra") },
        { "an unknown record code", replaced(note, line("-1 0 1"), line("-99 0 1")) },
        { "a background record among the items", replaced(note, line("-1 0 1"), line("-7 0 1")) },
        { "a picture longer than the stream",
            replaced(oneParagraph(), line("0 0 1") + text("") + text("Hello"),
                line("-3 0 1") + text("") + text("TPNGObject") + line("1 1 0 2000000000") + bytes("x")) },
        { "a cell count the table does not hold",
            replaced(note, tableLine, QByteArray(tableLine).replace(" 3\r\n", " 2\r\n")) },
        { "cells that overlap", replaced(note, "1 1 1 1 536870911", "1 0 1 1 536870911") },
        { "a merged cell beyond the grid", replaced(note, "0 0 1 2 65535", "0 0 1 3 65535") },
        { "an object character inside text",
            replaced(
                oneParagraph(), text("Hello"), text(QStringLiteral("He") + QChar(0xFFFC) + QStringLiteral("llo"))) },
        { "a first item that does not start a paragraph", replaced(oneParagraph(), line("0 0 1"), line("0 0 0")) },
        { "a checkpoint without its item",
            oneParagraph().replace(header("1 1 0 1"), header("1 1 0 2")) + line("-2 0 0") + text("") + text("end")
                + line("0") },
        { "a number too large", replaced(oneParagraph(), header("1 1 0 1"), header("1 1 0 99999999999")) },
        { "a missing line end", replaced(oneParagraph(), line("0 0 1"), QByteArray("0 0 1\n")) },
        { "a text without its end mark", oneParagraph().chopped(6) },
        { "the fourth version without its page", pagedNote({}) },
        { "a page record of the wrong code", pagedNote(line("-7 0 0 0 0 0 0")) },
        { "a negative page margin", pagedNote(line("-13 0 1 5 -1 5 5")) },
        { "a page margin far too wide", pagedNote(line("-13 0 1 5 5 10001 5")) },
        { "a page margins flag that is no flag", pagedNote(line("-13 0 2 5 5 5 5")) },
    };
    for (const auto &c : cases)
        expectKeptForeign(c.bytes, c.what);
}

TEST(Rvf, EveryCutOfANoteIsKeptBehindTheNotice)
{
    const QByteArray note = everyItemKind();
    // The length stops short of the whole note, so each cut must fail. Even one at the end of a
    // record leaves fewer records than the header announces. The first failure ends the test, as
    // the lengths after it would mostly repeat it.
    for (qsizetype length = 0; length < note.size(); ++length) {
        const QByteArray cut = note.left(length);
        ASSERT_FALSE(RvfReader::read(cut).content) << "cut at " << length;
        QString text;
        ASSERT_FALSE(RvfReader::readPlainText(cut, text)) << "cut at " << length;
    }
    expectKeptForeign(note.left(note.size() / 2), "cut in the middle");
}

TEST(Rvf, TablesNestedTooDeeplyAreNotRead)
{
    // A cell holding a table holding a table ... deeper than any note is written.
    QByteArray items = line("0 0 1") + text("") + text("core");
    // Builds from the inside out: each turn wraps the items so far in a table of one cell that
    // holds one record. The outermost level therefore stays a single record, as the header says,
    // and only the depth is at fault.
    for (int depth = 0; depth < 40; ++depth) {
        items = line("-20 0 1") + text("") + line("1 1 0 1 1 2 2 2 2 2 536870911 0 0 0 0 1") + text("") + bytes("")
            + line("0") + line("0 0 1 1 536870911 536870911 0 0 0 0 0 1") + text("") + bytes("") + items;
    }
    const QByteArray note = header("1 1 0 1") + normalTextStyle() + leftParaStyle() + items;
    expectKeptForeign(note, "nested 40 deep");
}

TEST(Rvf, TextsHoldingTheBytesOfTheEndMarkOutOfStepReadWhole)
{
    // The end mark U+2029 is the bytes 29 20; these texts hold 29 elsewhere: as a character's first byte before
    // another than 20, as a second byte before 20, and a ")" at the very end.
    const QString texts[] = { QStringLiteral("a)b (c)"), QString(QChar(0x2929)) + QStringLiteral("x"),
        QString(QChar(0x2920)) + QStringLiteral(" y"), QString(QChar(0x2920)) + QStringLiteral(")"),
        QStringLiteral(")") };
    // The end mark counts only where a character starts. U+2920 and a space are the bytes 20 29 20
    // 00, which hold 29 20 at an odd place; a search that stopped there would cut the text. The
    // lone ")" puts 29 00 right before the real mark.
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        RichDocument document;
        ASSERT_EQ(document.loadRvf(NoteFixture::paragraphs({ text })), RichLoadResult::Loaded);
        EXPECT_EQ(document.plainText(), text);
    }
}

namespace {

// recordCount counts the outermost records only; those inside table cells are counted by their
// cells.
QByteArray noteOf(const char *recordCount, const QByteArray &records)
{
    return header((QByteArray("1 1 0 ") + recordCount).constData()) + normalTextStyle() + leftParaStyle() + records;
}

QByteArray textRecord(const char *line, const QString &value)
{
    // The parameter hides the helper of the same name, so the helper is called with its namespace.
    // The last of the three numbers says whether the text starts a paragraph: "0 0 1" does, "0 0
    // 0" goes on with the one before.
    return RvfFixture::line(line) + text("") + text(value);
}

// A cell of one row and column span holding count records.
QByteArray cellRecord(const char *rowAndColumn, const char *count, const QByteArray &records)
{
    // The count closes the cell's line, and exactly that many records must follow its text and
    // bytes. With "0" the cell is empty and the next cell follows at once.
    return line((QByteArray(rowAndColumn) + " 1 1 536870911 536870911 0 0 0 0 0 " + count).constData()) + text("")
        + bytes("") + records;
}

QByteArray tableRecord(const char *rowsAndColumns, const char *cellCount, const char *heights, const QByteArray &cells)
{
    // The table's line ends with its number of cells. The heights line has one number for each
    // row, so it is "0 0" for two rows, and it stands before the first cell.
    return line("-20 0 1") + text("")
        + line((QByteArray(rowsAndColumns) + " 0 1 1 2 2 2 2 2 536870911 0 0 0 0 " + cellCount).constData()) + text("")
        + bytes("") + line(heights) + cells;
}

// 2 x 2: "a", an empty cell, a table in a cell with a paragraph below it, "d"; cells in row order unless swapped.
QByteArray tableNote(bool firstCellsSwapped)
{
    const QByteArray inner
        = tableRecord("1 1", "1", "0", cellRecord("0 0", "1", textRecord("0 0 1", QStringLiteral("inner"))));
    // Swapping changes only the order in which the first two cells are stored. Each keeps its own
    // row and column, so the loaded table is the same either way.
    QByteArray first = cellRecord("0 0", "1", textRecord("0 0 1", QStringLiteral("a")));
    QByteArray second = cellRecord("0 1", "0", {});
    if (firstCellsSwapped)
        std::swap(first, second);
    const QByteArray cells = first + second
        + cellRecord("1 0", "2", inner + textRecord("0 0 1", QStringLiteral("below")))
        + cellRecord("1 1", "1", textRecord("0 0 1", QStringLiteral("d")));
    // Three records at the top: the text before, the table with all it holds, and the text after.
    return noteOf("3",
        textRecord("0 0 1", QStringLiteral("before")) + tableRecord("2 2", "4", "0 0", cells)
            + textRecord("0 0 1", QStringLiteral("after")));
}

} // namespace

TEST(Rvf, TextReadStraightIsTheLoadedDocumentsTextOrLeftToIt)
{
    // The eight records are text, tab, text, checkpoint, text, picture, line and control: a
    // checkpoint counts as a record, though it only marks the item after it.
    const QByteArray objectsAmongRuns = noteOf("8",
        textRecord("0 0 1", QStringLiteral("Grüße ✓ ")) + line("-12 0 0") + text("") + line("0")
            + textRecord("0 0 0", QStringLiteral("world")) + line("-2 0 0") + text("") + text(QStringLiteral("mark"))
            + line("0") + textRecord("0 0 1", QStringLiteral("Anchored")) + line("-3 0 0") + text("")
            + text("TPNGObject") + line("1 1 0 67") + bytes(tinyPng()) + line("-1 0 1") + text("") + line("2 0 0")
            + line("-5 0 1") + text("") + text("TZarnWidget") + text("Widget1") + line("300 200 0 1 26")
            + bytes(unknownControlStream()));
    // In this test told is false for notes that load well but whose text the direct reader leaves
    // to the document, such as cells stored in another order than they are read. A refusal is
    // therefore no sign of damage.
    const struct
    {
        const char *what;
        QByteArray bytes;
        bool told;
    } cases[] = {
        { "a tab, a checkpoint, a picture, a line and a control among runs", objectsAmongRuns, true },
        { "tables in row order, an empty cell and a table in a cell", tableNote(false), true },
        { "no records after a longer text", noteOf("0", {}), true },
        { "pictures with names", namedPictures(), true },
        { "one paragraph", oneParagraph(), true },
        { "cells stored out of row order", tableNote(true), false },
        { "numbered paragraphs and merged cells", everyItemKind(), false },
    };
    QString text; // one buffer for all, as a search uses it
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RichDocument document;
        ASSERT_EQ(document.loadRvf(c.bytes), RichLoadResult::Loaded);
        // The text is compared only when the reader says it has told it; after a refusal the
        // buffer's content means nothing.
        EXPECT_EQ(RvfReader::readPlainText(c.bytes, text), c.told);
        if (c.told)
            EXPECT_EQ(text, document.plainText());
    }
}

TEST(Rvf, TextReadStraightKeepsOneByteACharacterUntilAWiderOneAndRefusesLineBreaksAnywhere)
{
    // Runs longer than the sixteen characters looked at in one go, with what matters before, across and after them.
    const QString latin1 = QStringLiteral("Grüße aus Köln, sagt der Bäcker; ");
    const QString wide = QStringLiteral("then a tick \u2713 and on");
    // One character above U+00FF makes the whole text wide, wherever it stands. The last Latin-1
    // character, U+00FF, must still count as narrow, so it ends the first case.
    const struct
    {
        const char *what;
        QStringList runs;
        bool latin1;
    } texts[] = {
        { "Latin-1 runs only", { latin1, latin1 + latin1, QStringLiteral("ÿ") }, true },
        { "a wider character after Latin-1 runs", { latin1, latin1 + wide, latin1 }, false },
        { "a wider character first", { wide, latin1 }, false },
        { "the end mark's bytes inside characters", { QStringLiteral("a)b") + latin1, QString(QChar(0x2920)) }, false },
    };
    // Narrow and wide notes take turns in this buffer, so the width of one must not stay for the
    // next.
    RichPlainText read; // one buffer for all, as a search uses it
    for (const auto &each : texts) {
        SCOPED_TRACE(each.what);
        QByteArray records;
        for (const QString &run : each.runs)
            records += textRecord("0 0 0", run);
        // The count is one more than the runs because of "first", which opens the paragraph that
        // all the runs continue.
        const QByteArray note = noteOf(QByteArray::number(each.runs.size() + 1).constData(),
            textRecord("0 0 1", QStringLiteral("first")) + records);
        RichDocument document;
        ASSERT_EQ(document.loadRvf(note), RichLoadResult::Loaded);
        ASSERT_TRUE(RvfReader::readPlainText(note, read));
        EXPECT_EQ(read.isLatin1(), each.latin1);
        EXPECT_EQ(read.toString(), document.plainText());
    }
    // The break stands after 33 characters, at the very end after 66, as the first character, and
    // after a run that is already wide. A line break inside a text would split a paragraph without
    // a record, so the whole note is refused.
    const QString breaks[] = { latin1 + QStringLiteral("\r") + latin1, latin1 + latin1 + QStringLiteral("\n"),
        QStringLiteral("\r") + latin1, wide + QStringLiteral("\n") + latin1 };
    for (const QString &text : breaks)
        expectKeptForeign(noteOf("1", textRecord("0 0 1", text)), text.toStdString());
}

TEST(Rvf, TextReadAfterAnotherNoteChecksItsOwnStyleSheet)
{
    const QByteArray record = line("0 0 1") + text("") + text("body");
    // The style line differs from a good one, but the header's counts are the same, so the counts
    // alone cannot show that this sheet has to be checked anew.
    const QByteArray damagedStyle
        = line("10 -2147483640 536870911 536870911 536870911 0 0 1 2 0 1 0") + text("Normal") + text("Arial");
    // Read in this order on one thread: each after a note whose sheet read without fault.
    const struct
    {
        const char *what;
        QByteArray bytes;
        bool told;
    } notes[] = {
        { "a sheet", header("1 1 0 1") + normalTextStyle() + leftParaStyle() + record, true },
        { "the same counts, a damaged style", header("1 1 0 1") + damagedStyle + leftParaStyle() + record, false },
        { "the sheet again", header("1 1 0 1") + normalTextStyle() + leftParaStyle() + record, true },
        { "that sheet and one more paragraph style",
            header("1 2 0 1") + normalTextStyle() + leftParaStyle() + leftParaStyle() + record, true },
        { "that sheet with a record fewer", header("1 1 0 0") + normalTextStyle() + leftParaStyle() + record, false },
        { "that sheet in the second version",
            headerOfVersion("2", "1 2 0 1") + normalTextStyle() + leftParaStyle() + leftParaStyle() + record, true },
    };
    RichPlainText read;
    for (const auto &note : notes) {
        SCOPED_TRACE(note.what);
        const std::optional<RichContent> content = RvfReader::read(note.bytes).content;
        // The full reader and the direct one must give the same verdict, so neither may lean on
        // what an earlier note has left behind.
        ASSERT_EQ(content.has_value(), note.told);
        ASSERT_EQ(RvfReader::readPlainText(note.bytes, read), note.told);
        // Only a note that was read has a text to compare; the document serves as the measure,
        // since it is new for each note.
        if (note.told) {
            RichDocument document;
            ASSERT_EQ(document.loadRvf(note.bytes), RichLoadResult::Loaded);
            EXPECT_EQ(read.toString(), document.plainText());
        }
    }
}
