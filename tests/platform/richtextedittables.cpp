// The editor's table commands: item dumps written by hand, one undo step each, and the values kept for saving.
#include "platform/richtext/richitemdump.h"
#include "platform/richtext/richviewedit.h"
#include "support/rvffixtures.h"

#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>

namespace {

using RvfFixture::bytes;
using RvfFixture::line;
using RvfFixture::text;

// Builds the record of one cell holding a single paragraph. The position text is put in front of
// the fixed values, so "0 1" gives a line that starts with "0 1 1 1". The content is read as
// Latin-1.
QByteArray cellRecord(const char *rowAndColumn, const char *content)
{
    return line((QByteArray(rowAndColumn) + " 1 1 536870911 536870911 0 0 0 0 0 1").constData()) + text("") + bytes("")
        + line("0 0 1") + text("") + text(QString::fromLatin1(content));
}

// "Before", a 2 x 2 table A B / C D, "After".
QByteArray tableBetweenParagraphs()
{
    QByteArray out = RvfFixture::header("1 1 0 3");
    out += RvfFixture::normalTextStyle();
    out += RvfFixture::leftParaStyle();
    out += line("0 0 1") + text("") + text("Before");
    out += line("-20 0 1") + text("");
    out += line("2 2 0 1 1 2 2 2 2 2 536870911 -2147483640 -2147483640 0 0 4") + text("") + bytes("");
    out += line("0 0");
    // Cells are written row by row, left to right, and each carries its own position, matching the
    // order of the cell lines in TableDump.
    out += cellRecord("0 0", "A") + cellRecord("0 1", "B") + cellRecord("1 0", "C") + cellRecord("1 1", "D");
    out += line("0 0 1") + text("") + text("After");
    return out;
}

// The dump of tableBetweenParagraphs() once loaded. Lines starting with "-" are top-level items,
// and lines starting with "row,column" are items inside a cell. It serves as the check on the
// starting state and as proof that refused commands changed nothing.
const char *const TableDump = R"(- 0 text 0 P "Before" tag="" cp=-
- 1 table -20 P "" tag="" cp=-
0,0 0 text 0 P "A" tag="" cp=-
0,1 0 text 0 P "B" tag="" cp=-
1,0 0 text 0 P "C" tag="" cp=-
1,1 0 text 0 P "D" tag="" cp=-
- 2 text 0 P "After" tag="" cp=-
)";

// Index 1 is the table's place between "Before" and "After", so this holds only while nothing is
// inserted ahead of it. The tests look the table up anew each time instead of keeping the pointer
// across edits and undo.
QTextTable *tableOf(RichViewEdit &edit)
{
    return edit.richDocument().topLevel().table(1);
}

// Puts a plain caret at the start of the cell, which also drops any earlier selection. The row and
// column must exist in the table.
void caretInCell(RichViewEdit &edit, int row, int column)
{
    edit.setTextCursor(tableOf(edit)->cellAt(row, column).firstCursorPosition());
}

// The anchor is the start of one cell and the position the start of the other. When the two ends
// lie in different cells, Qt selects whole cells in the rectangle between them, so (0,0) to (1,0)
// takes A and C but not B, although B lies between them in the text.
void selectCells(RichViewEdit &edit, int fromRow, int fromColumn, int toRow, int toColumn)
{
    QTextCursor cursor = tableOf(edit)->cellAt(fromRow, fromColumn).firstCursorPosition();
    cursor.setPosition(
        tableOf(edit)->cellAt(toRow, toColumn).firstCursorPosition().position(), QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

// One row of the parameterized test below. The command must return true, give exactly the expected
// dump and be undone by a single undo.
struct TableCase
{
    // Printed when a check fails, since the generated test names carry only an index.
    const char *name;
    std::function<void(RichViewEdit &)> prepare; // places the caret; may edit before the step under test
    std::function<bool(RichViewEdit &)> command;
    // The dump of the whole document, so damage to the neighbouring paragraphs or other cells
    // shows up too.
    const char *expected;
};

// Caret positions in the insertTable rows count the editor's own way. "Before" ends at 6, and
// position 11 falls between "Af" and "ter", so "After" starts at 9. The three positions in between
// are fewer than the table's four letters, so cell text is not counted. Use caretInCell or
// selectCells to reach a cell.
const TableCase tableCases[] = {
    { "a table at a paragraph's end", [](RichViewEdit &edit) { edit.setCaretPosition(6); },
        [](RichViewEdit &edit) { return edit.insertTable(2, 1); },
        R"(- 0 text 0 P "Before" tag="" cp=-
- 1 table -20 P "" tag="" cp=-
0,0 0 text 0 P "" tag="" cp=-
1,0 0 text 0 P "" tag="" cp=-
- 2 table -20 P "" tag="" cp=-
0,0 0 text 0 P "A" tag="" cp=-
0,1 0 text 0 P "B" tag="" cp=-
1,0 0 text 0 P "C" tag="" cp=-
1,1 0 text 0 P "D" tag="" cp=-
- 3 text 0 P "After" tag="" cp=-
)" },
    { "a table inside a paragraph splits it", [](RichViewEdit &edit) { edit.setCaretPosition(11); },
        [](RichViewEdit &edit) { return edit.insertTable(1, 2); },
        R"(- 0 text 0 P "Before" tag="" cp=-
- 1 table -20 P "" tag="" cp=-
0,0 0 text 0 P "A" tag="" cp=-
0,1 0 text 0 P "B" tag="" cp=-
1,0 0 text 0 P "C" tag="" cp=-
1,1 0 text 0 P "D" tag="" cp=-
- 2 text 0 P "Af" tag="" cp=-
- 3 table -20 P "" tag="" cp=-
0,0 0 text 0 P "" tag="" cp=-
0,1 0 text 0 P "" tag="" cp=-
- 4 text 0 P "ter" tag="" cp=-
)" },
    { "a table at a paragraph's start", [](RichViewEdit &edit) { edit.setCaretPosition(0); },
        [](RichViewEdit &edit) { return edit.insertTable(1, 1); },
        R"(- 0 table -20 P "" tag="" cp=-
0,0 0 text 0 P "" tag="" cp=-
- 1 text 0 P "Before" tag="" cp=-
- 2 table -20 P "" tag="" cp=-
0,0 0 text 0 P "A" tag="" cp=-
0,1 0 text 0 P "B" tag="" cp=-
1,0 0 text 0 P "C" tag="" cp=-
1,1 0 text 0 P "D" tag="" cp=-
- 3 text 0 P "After" tag="" cp=-
)" },
    { "a row below", [](RichViewEdit &edit) { caretInCell(edit, 0, 1); },
        [](RichViewEdit &edit) { return edit.insertRowsBelow(); },
        R"(- 0 text 0 P "Before" tag="" cp=-
- 1 table -20 P "" tag="" cp=-
0,0 0 text 0 P "A" tag="" cp=-
0,1 0 text 0 P "B" tag="" cp=-
1,0 0 text 0 P "" tag="" cp=-
1,1 0 text 0 P "" tag="" cp=-
2,0 0 text 0 P "C" tag="" cp=-
2,1 0 text 0 P "D" tag="" cp=-
- 2 text 0 P "After" tag="" cp=-
)" },
    { "a row above", [](RichViewEdit &edit) { caretInCell(edit, 0, 0); },
        [](RichViewEdit &edit) { return edit.insertRowsAbove(); },
        R"(- 0 text 0 P "Before" tag="" cp=-
- 1 table -20 P "" tag="" cp=-
0,0 0 text 0 P "" tag="" cp=-
0,1 0 text 0 P "" tag="" cp=-
1,0 0 text 0 P "A" tag="" cp=-
1,1 0 text 0 P "B" tag="" cp=-
2,0 0 text 0 P "C" tag="" cp=-
2,1 0 text 0 P "D" tag="" cp=-
- 2 text 0 P "After" tag="" cp=-
)" },
    { "a column right", [](RichViewEdit &edit) { caretInCell(edit, 1, 1); },
        [](RichViewEdit &edit) { return edit.insertColumnsRight(); },
        R"(- 0 text 0 P "Before" tag="" cp=-
- 1 table -20 P "" tag="" cp=-
0,0 0 text 0 P "A" tag="" cp=-
0,1 0 text 0 P "B" tag="" cp=-
0,2 0 text 0 P "" tag="" cp=-
1,0 0 text 0 P "C" tag="" cp=-
1,1 0 text 0 P "D" tag="" cp=-
1,2 0 text 0 P "" tag="" cp=-
- 2 text 0 P "After" tag="" cp=-
)" },
    { "a column left", [](RichViewEdit &edit) { caretInCell(edit, 0, 0); },
        [](RichViewEdit &edit) { return edit.insertColumnsLeft(); },
        R"(- 0 text 0 P "Before" tag="" cp=-
- 1 table -20 P "" tag="" cp=-
0,0 0 text 0 P "" tag="" cp=-
0,1 0 text 0 P "A" tag="" cp=-
0,2 0 text 0 P "B" tag="" cp=-
1,0 0 text 0 P "" tag="" cp=-
1,1 0 text 0 P "C" tag="" cp=-
1,2 0 text 0 P "D" tag="" cp=-
- 2 text 0 P "After" tag="" cp=-
)" },
    { "the caret's row goes", [](RichViewEdit &edit) { caretInCell(edit, 1, 0); },
        [](RichViewEdit &edit) { return edit.deleteRows(); },
        R"(- 0 text 0 P "Before" tag="" cp=-
- 1 table -20 P "" tag="" cp=-
0,0 0 text 0 P "A" tag="" cp=-
0,1 0 text 0 P "B" tag="" cp=-
- 2 text 0 P "After" tag="" cp=-
)" },
    { "the caret's column goes", [](RichViewEdit &edit) { caretInCell(edit, 0, 0); },
        [](RichViewEdit &edit) { return edit.deleteColumns(); },
        R"(- 0 text 0 P "Before" tag="" cp=-
- 1 table -20 P "" tag="" cp=-
0,0 0 text 0 P "B" tag="" cp=-
1,0 0 text 0 P "D" tag="" cp=-
- 2 text 0 P "After" tag="" cp=-
)" },
    { "removing every row removes the table", [](RichViewEdit &edit) { selectCells(edit, 0, 0, 1, 0); },
        [](RichViewEdit &edit) { return edit.deleteRows(); },
        R"(- 0 text 0 P "Before" tag="" cp=-
- 1 text 0 P "After" tag="" cp=-
)" },
    { "merging a column of cells joins their paragraphs", [](RichViewEdit &edit) { selectCells(edit, 0, 0, 1, 0); },
        [](RichViewEdit &edit) { return edit.mergeCells(); },
        R"(- 0 text 0 P "Before" tag="" cp=-
- 1 table -20 P "" tag="" cp=-
0,0 0 text 0 P "A" tag="" cp=-
0,0 1 text 0 P "C" tag="" cp=-
0,1 0 text 0 P "B" tag="" cp=-
1,1 0 text 0 P "D" tag="" cp=-
- 2 text 0 P "After" tag="" cp=-
)" },
    { "splitting a merged cell gives empty cells",
        [](RichViewEdit &edit) {
            // The merge is made here so that it is a step of its own, before the one under test.
            // Undoing the split must bring back the merged cell and not the original four.
            selectCells(edit, 0, 0, 0, 1);
            edit.mergeCells();
            // Replaces the cell selection with a caret in the merged cell, so the split works from
            // the caret alone. Both paragraphs, A and B, stay in cell 0,0 and the new cell 0,1 is
            // empty.
            caretInCell(edit, 0, 0);
        },
        [](RichViewEdit &edit) { return edit.splitCells(); },
        R"(- 0 text 0 P "Before" tag="" cp=-
- 1 table -20 P "" tag="" cp=-
0,0 0 text 0 P "A" tag="" cp=-
0,0 1 text 0 P "B" tag="" cp=-
0,1 0 text 0 P "" tag="" cp=-
1,0 0 text 0 P "C" tag="" cp=-
1,1 0 text 0 P "D" tag="" cp=-
- 2 text 0 P "After" tag="" cp=-
)" },
    { "deleting the table", [](RichViewEdit &edit) { caretInCell(edit, 1, 1); },
        [](RichViewEdit &edit) { return edit.deleteTable(); },
        R"(- 0 text 0 P "Before" tag="" cp=-
- 1 text 0 P "After" tag="" cp=-
)" },
};

// Needs no state of its own; it only ties the TableCase parameter to the test, and each run
// creates its own editor.
class TableCommand : public ::testing::TestWithParam<TableCase>
{
};

} // namespace

TEST_P(TableCommand, GivesItsDumpAndUndoesInOneStep)
{
    const TableCase &test = GetParam();
    RichViewEdit edit;
    // These two checks stop the test at once, because the caret positions and cell lookups in the
    // cases are meaningless on any other document.
    ASSERT_EQ(edit.loadRvf(tableBetweenParagraphs()), RichLoadResult::Loaded);
    ASSERT_EQ(RichItemDump::dump(edit.richDocument()).toStdString(), TableDump);
    test.prepare(edit);
    // Taken after prepare, which may itself edit the document, so it is this state and not
    // TableDump that the undo has to restore.
    const QString before = RichItemDump::dump(edit.richDocument());

    EXPECT_TRUE(test.command(edit)) << test.name;
    EXPECT_EQ(RichItemDump::dump(edit.richDocument()).toStdString(), test.expected) << test.name;

    // Exactly one undo: a command that made two steps would leave half of its change and fail the
    // comparison.
    edit.document()->undo();
    EXPECT_EQ(RichItemDump::dump(edit.richDocument()), before) << test.name;
}

// Every entry of tableCases becomes a test of its own, so a new command is covered by adding a row
// there.
INSTANTIATE_TEST_SUITE_P(RichViewEdit, TableCommand, ::testing::ValuesIn(tableCases));

TEST(RichViewEdit, TableCommandsNeedATableAtTheCaret)
{
    RichViewEdit edit;
    ASSERT_EQ(edit.loadRvf(tableBetweenParagraphs()), RichLoadResult::Loaded);
    // Position 2 is inside the word "Before", outside the table.
    edit.setCaretPosition(2);
    EXPECT_FALSE(edit.insertRowsBelow());
    EXPECT_FALSE(edit.deleteColumns());
    EXPECT_FALSE(edit.mergeCells());
    EXPECT_FALSE(edit.changeCells([](RichCellProps &) {}));
    // Outside a table there are no properties to give, so the result is empty. Callers must check
    // it before dereferencing it.
    EXPECT_FALSE(edit.tableProps());
    // This one is refused for its size and not for the caret: a table needs at least one row.
    EXPECT_FALSE(edit.insertTable(0, 3));
    // A refusal must leave the document exactly as loaded.
    EXPECT_EQ(RichItemDump::dump(edit.richDocument()).toStdString(), TableDump);
}

TEST(RichViewEdit, TableAndCellValuesChangeInOneStepEachAndSurviveSaving)
{
    RichViewEdit edit;
    ASSERT_EQ(edit.loadRvf(tableBetweenParagraphs()), RichLoadResult::Loaded);
    // Selects the second column, the cells B and D, which are the two target cells expected next.
    // The table change below applies to the whole table all the same.
    selectCells(edit, 0, 1, 1, 1);
    ASSERT_EQ(edit.targetCells().size(), 2);
    // Values Qt cannot show: row heights, two spacings, background picture modes.
    ASSERT_TRUE(edit.changeTable([](RichTableProps &table) {
        // A negative width is a percentage, so -50 is expected as 50 percent in the Qt format. A
        // positive one is a fixed length, like the 120 given to the cells below.
        table.bestWidth = -50;
        table.cellVSpacing = 7;
        table.cellHSpacing = 3;
        // One entry per row, top to bottom.
        table.rowBestHeights = { 30, 0 };
        table.background
            = RichBackground { RichBackgroundStyle::Tiled, QStringLiteral("TPNGObject"), RvfFixture::tinyPng() };
    }));
    ASSERT_TRUE(edit.changeCells([](RichCellProps &cell) {
        cell.color = 0x00FF00;
        cell.bestWidth = 120;
        cell.bestHeight = 40;
        cell.background.style = RichBackgroundStyle::Stretched;
    }));
    EXPECT_EQ(tableOf(edit)->format().width(), QTextLength(QTextLength::PercentageLength, 50));
    EXPECT_EQ(tableOf(edit)->cellAt(0, 1).format().background().color(), QColor(0, 0xFF, 0));
    // Cell A is outside the selection, so it must stay without a background.
    EXPECT_EQ(tableOf(edit)->cellAt(0, 0).format().background().style(), Qt::NoBrush);
    // Qt keeps widths by column and not by cell. The 120 set on B and D becomes the constraint of
    // column 1, while column 0 has no width of its own and gets the default, variable length.
    EXPECT_EQ(tableOf(edit)->format().columnWidthConstraints(),
        QList<QTextLength>({ QTextLength(), QTextLength(QTextLength::FixedLength, 120) }));

    // Loading into a second editor proves that the values travel in the saved bytes and are not
    // just remembered by the first editor.
    RichViewEdit loaded;
    ASSERT_EQ(loaded.loadRvf(edit.saveRvf()), RichLoadResult::Loaded);
    // The caret in D gives both the table for tableProps and a single target cell, the D that was
    // changed above.
    loaded.setTextCursor(tableOf(loaded)->cellAt(1, 1).firstCursorPosition());
    const RichTableProps table = *loaded.tableProps();
    EXPECT_EQ(table.bestWidth, -50);
    EXPECT_EQ(table.cellVSpacing, 7);
    EXPECT_EQ(table.cellHSpacing, 3);
    EXPECT_EQ(table.rowBestHeights, QList<int>({ 30, 0 }));
    EXPECT_EQ(table.background.style, RichBackgroundStyle::Tiled);
    const QList<QTextTableCell> cells = loaded.targetCells();
    ASSERT_EQ(cells.size(), 1);
    // The full cell values are stored as a custom property of the Qt cell format. Values that Qt
    // has no format for, such as the height, can be read back from there, so this number must
    // match the one the editor uses.
    const RichCellProps cell = cells.front().format().property(QTextFormat::UserProperty + 7).value<RichCellProps>();
    EXPECT_EQ(cell.color, TColor(0x00FF00));
    EXPECT_EQ(cell.bestHeight, 40);
    EXPECT_EQ(cell.background.style, RichBackgroundStyle::Stretched);
    EXPECT_EQ(tableOf(loaded)->format().columnWidthConstraints().value(1), QTextLength(QTextLength::FixedLength, 120));

    // Two undos for two changes: the first takes back the cell values, the second the table
    // values.
    edit.document()->undo();
    edit.document()->undo();
    // tableProps works from the caret, so it is placed in the table again before the values are
    // read.
    edit.setTextCursor(tableOf(edit)->cellAt(0, 0).firstCursorPosition());
    EXPECT_EQ(edit.tableProps()->bestWidth, 0);
    EXPECT_EQ(tableOf(edit)->cellAt(0, 1).format().background().style(), Qt::NoBrush);
    // With the cell widths gone the constraints must be empty again, as they were before the
    // change, and not a list of default lengths.
    EXPECT_TRUE(tableOf(edit)->format().columnWidthConstraints().isEmpty());
}

TEST(RichViewEdit, RowHeightsFollowTheirRows)
{
    RichViewEdit edit;
    ASSERT_EQ(edit.loadRvf(tableBetweenParagraphs()), RichLoadResult::Loaded);
    caretInCell(edit, 0, 0);
    edit.changeTable([](RichTableProps &table) { table.rowBestHeights = { 30, 50 }; });
    // The new row goes in at index 1 and its height entry with it: { 30, 50 } becomes { 30, 0, 50
    // }, where 0 is the entry of a row without a height. Without the shift, the 50 would pass from
    // the row of C and D to the new row.
    edit.insertRowsBelow();
    EXPECT_EQ(edit.tableProps()->rowBestHeights, QList<int>({ 30, 0, 50 }));
    caretInCell(edit, 0, 0);
    // Deleting row 0 takes the 30 away with it and moves the others up, which leaves { 0, 50 }.
    edit.deleteRows();
    EXPECT_EQ(edit.tableProps()->rowBestHeights, QList<int>({ 0, 50 }));
}
