// Table commands on a note editor: the panel filled without an undo step and each change one, widths in pixels,
// per cent and "Auto", background tags, joins both ways with text after the tables, and tables turned into text.
#include "editor/table/notetables.h"

#include "editor/table/tablepanel.h"
#include "editor/table/widthspinbox.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemdump.h"
#include "platform/richtext/richtableediting.h"
#include "platform/richtext/richtableparts.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtexttesthelpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextTable>
#include <algorithm>

#include <gtest/gtest.h>

using NoteTables::TTableField;

namespace {

// Each test gets a fresh editor and steers it through the caret: the table commands take no table
// argument, so a test puts the caret in the table or cell it means before it calls them.
class NoteTablesTest : public ::testing::Test
{
protected:
    // The document as text. Tests compare a dump taken before a command with one taken after undo
    // or a refused command, and print it when an assertion fails.
    std::string dump() const { return RichItemDump::dump(editor.richDocument()).toStdString(); }
    int undoSteps() const { return editor.document()->availableUndoSteps(); }
    // A table of rows x columns whose cells read "r,c", caret in its first cell.
    void addTable(int rows, int columns, const char *prefix = "")
    {
        ASSERT_TRUE(editor.insertTable(rows, columns));
        QTextTable *table = editor.textCursor().currentTable();
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                // Typing goes in at the caret, so the caret is moved to each cell first. With
                // prefix "b", row 1 and column 0 the cell reads "b1,0", which later tells which
                // table a joined row came from.
                editor.setTextCursor(table->cellAt(row, column).firstCursorPosition());
                editor.insertText(QStringLiteral("%1%2,%3").arg(QLatin1String(prefix)).arg(row).arg(column));
            }
        // Tests that apply a cell value straight after this call rely on the caret being back in
        // cell 0,0.
        editor.setTextCursor(table->cellAt(0, 0).firstCursorPosition());
    }
    void caretAfterTable()
    {
        // The caret must stand in a table here, since the position is worked out from that table.
        QTextTable *table = editor.textCursor().currentTable();
        QTextCursor after(editor.document());
        // lastPosition() is the last position inside the table's frame, so one more is the start
        // of the paragraph that follows it. A table inserted there comes right after this one with
        // no text between.
        after.setPosition(table->lastPosition() + 1);
        editor.setTextCursor(after);
    }
    QTextTable *tableAtCaret() const { return editor.textCursor().currentTable(); }
    // Sends the keys straight to the widget, so neither focus nor a shown window is needed. The
    // characters travel as event text with key code 0, and the closing Return confirms the entry.
    static void type(QWidget *target, const QString &text)
    {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &press);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
    }

    RichViewEdit editor;
};

} // namespace

TEST_F(NoteTablesTest, FillingThePanelAddsNoUndoStepAndEachBoxChangeAddsOne)
{
    addTable(2, 2);
    TTablePanel panel;
    // Connected before the panel is filled, so if filling reported its values as changes they
    // would be applied to the note and show up in the undo count.
    QObject::connect(&panel, &TTablePanel::fieldChanged,
        [this](TTableField field, int value) { NoteTables::ApplyField(editor, field, value); });
    // Counted after the table is built, because inserting it and typing its cells may leave undo
    // steps of their own.
    const int steps = undoSteps();
    panel.fill(NoteTables::PanelValues(editor));
    EXPECT_EQ(undoSteps(), steps);

    struct Case
    {
        TTableField field;
        int value;
        // Reads the value from the table at the caret on each call, so the same function serves
        // before the change, after undo and after redo.
        std::function<int()> stored;
    };
    const Case cases[] = {
        { TTableField::BorderWidth, 4, [this] { return editor.tableProps()->borderWidth; } },
        { TTableField::CellPadding, 7, [this] { return editor.tableProps()->cellPadding; } },
        { TTableField::BorderSpacingH, 3, [this] { return editor.tableProps()->borderHSpacing; } },
        { TTableField::CellSpacingV, 5, [this] { return editor.tableProps()->cellVSpacing; } },
    };
    for (const Case &test : cases) {
        const int before = test.stored();
        // setValue() signals only when the number differs from the one shown, so each value in the
        // list has to differ from the table's current one or nothing would reach the note.
        static_cast<QSpinBox *>(panel.box(test.field))->setValue(test.value);
        EXPECT_EQ(test.stored(), test.value) << int(test.field);
        editor.undo();
        EXPECT_EQ(test.stored(), before) << "one undo takes the change back: " << int(test.field);
        // Redo also leaves the change in place, so the cases build on one another and the next one
        // starts from a table holding all earlier values.
        editor.redo();
        EXPECT_EQ(test.stored(), test.value) << int(test.field);
    }
}

TEST_F(NoteTablesTest, TheTableWidthTakesPerCentPixelsAndZeroAsAuto)
{
    addTable(1, 2);
    TTablePanel panel;
    QObject::connect(&panel, &TTablePanel::fieldChanged,
        [this](TTableField field, int value) { NoteTables::ApplyField(editor, field, value); });
    panel.fill(NoteTables::PanelValues(editor));
    auto *width = static_cast<TWidthSpinBox *>(panel.box(TTableField::TableWidth));
    struct Case
    {
        const char *typed;
        int bestWidth;
        const char *shown;
    };
    // One integer holds both units: a positive number is pixels, a negative one per cent, and zero
    // the automatic width. So "50%" is stored as -50 and reads back as "50 %". Zero comes after
    // 300 so that it is a real change.
    const Case cases[] = {
        { "50%", -50, "50 %" },
        { "300", 300, "300" },
        { "0", 0, "Auto" },
    };
    for (const Case &test : cases) {
        QLineEdit *typing = width->findChild<QLineEdit *>();
        // With the old text selected the first key replaces it; otherwise "300" would be added to
        // the "50 %" left by the case before.
        typing->selectAll();
        type(typing, QString::fromLatin1(test.typed));
        EXPECT_EQ(editor.tableProps()->bestWidth, test.bestWidth) << test.typed;
        // Filled again from the note, so the text checked next comes from the stored width and not
        // from what was typed.
        panel.fill(NoteTables::PanelValues(editor));
        EXPECT_EQ(width->text(), QString::fromLatin1(test.shown)) << test.typed;
    }
}

TEST_F(NoteTablesTest, ColoursAndTransparentReachTheTableAndItsCells)
{
    addTable(1, 2);
    // The caret is in cell 0,0, so the colour goes to that cell, and cell 0,1 keeps clNone, as the
    // last check shows.
    NoteTables::ApplyField(editor, TTableField::CellColor, 0x0000FF);
    NoteTables::ApplyField(editor, TTableField::TableBorderColor, int(clNone));
    const std::optional<NoteTables::TTablePanelValues> values = NoteTables::PanelValues(editor);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->cellColor, TColor(0x0000FF));
    EXPECT_EQ(values->table.borderColor, clNone) << "Transparent";
    QTextTable *table = tableAtCaret();
    EXPECT_EQ(RichTableEditing::cellProps(table->cellAt(0, 1)).color, clNone) << "only the caret's cell";
}

TEST_F(NoteTablesTest, BackgroundTagsSetStylesAndClearingKeepsThePictures)
{
    addTable(1, 2);
    // Selects from the start of the first cell to the end of the second. If the caret is outside a
    // table, the note's first item is taken as the table.
    const auto selectCells = [this] {
        QTextTable *table = tableAtCaret() ? tableAtCaret() : editor.richDocument().topLevel().table(0);
        QTextCursor cells = table->cellAt(0, 0).firstCursorPosition();
        cells.setPosition(table->cellAt(0, 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        editor.setTextCursor(cells);
    };
    selectCells();
    RichBackground picture;
    picture.pictureClass = QStringLiteral("TPNGObject");
    // These bytes are only compared for equality below, so they need not be a real image.
    picture.picture = QByteArray("png bytes");
    // False means the selected cells and not the table. Both cells are selected, so both take the
    // picture.
    ASSERT_TRUE(NoteTables::ApplyBackgroundPicture(editor, false, picture));
    QTextTable *table = editor.richDocument().topLevel().table(0);
    const auto cellStyle
        = [table](int column) { return RichTableEditing::cellProps(table->cellAt(0, column)).background.style; };
    EXPECT_EQ(cellStyle(0), RichBackgroundStyle::Tiled) << "a coloured cell becomes tiled";
    EXPECT_EQ(cellStyle(1), RichBackgroundStyle::Tiled);

    struct Case
    {
        int tag;
        RichBackgroundStyle style;
    };
    // Tags for the cells. The cells are tiled at this point, so starting with 100 (colour) makes
    // each case a real change of style, and tag 2 then proves that the tiled style can come back
    // with the picture still stored.
    for (const Case &test : { Case { 100, RichBackgroundStyle::Color }, Case { 2, RichBackgroundStyle::Tiled },
             Case { 3, RichBackgroundStyle::Stretched }, Case { 4, RichBackgroundStyle::Centered } }) {
        selectCells();
        ASSERT_TRUE(NoteTables::ApplyBackgroundStyle(editor, test.tag));
        EXPECT_EQ(cellStyle(0), test.style) << test.tag;
        EXPECT_EQ(cellStyle(1), test.style) << test.tag;
        EXPECT_EQ(RichTableEditing::cellProps(table->cellAt(0, 1)).background.picture, picture.picture)
            << "the picture stays: tag " << test.tag;
    }
    // Drops the cell selection and leaves a plain caret; the tags that follow set the style of the
    // table and are read from the table's own values.
    editor.setTextCursor(table->cellAt(0, 0).firstCursorPosition());
    for (const Case &test : { Case { 20, RichBackgroundStyle::Tiled }, Case { 30, RichBackgroundStyle::Stretched },
             Case { 40, RichBackgroundStyle::Centered }, Case { 101, RichBackgroundStyle::Color } }) {
        ASSERT_TRUE(NoteTables::ApplyBackgroundStyle(editor, test.tag));
        EXPECT_EQ(editor.tableProps()->background.style, test.style) << test.tag;
    }
    // A tag that sets no style is answered with false, which tells the caller that nothing was
    // applied.
    EXPECT_FALSE(NoteTables::ApplyBackgroundStyle(editor, 2000)) << "saving changes nothing";
}

TEST_F(NoteTablesTest, JoiningKeepsTheWiderColumnsAndOnlyTheLineBetweenTheTables)
{
    struct Case
    {
        int firstColumns;
        int secondColumns;
        // The larger of the two column counts, whichever table it comes from.
        int joinedColumns;
    };
    for (const Case &test : { Case { 3, 2, 3 }, Case { 2, 3, 3 } }) {
        editor.clearContent();
        addTable(1, test.firstColumns, "a");
        caretAfterTable();
        addTable(2, test.secondColumns, "b");
        caretAfterTable();
        editor.insertText(QStringLiteral("after"));
        QTextTable *second = editor.richDocument().topLevel().table(1);
        // The command starts from the second of the two tables, and the caret may be in any of its
        // rows; here it is in the last.
        editor.setTextCursor(second->cellAt(1, 0).firstCursorPosition());
        ASSERT_TRUE(NoteTables::CanJoinTables(editor));
        const std::string before = dump();

        // An empty result means success; a refused join returns the message text instead.
        ASSERT_EQ(NoteTables::JoinTables(editor), std::nullopt);
        const RichDocument &document = editor.richDocument();
        // Two items remain, the joined table and "after", so the empty line between the tables is
        // gone while the text behind them stays.
        ASSERT_EQ(document.itemCount(), 2) << dump();
        EXPECT_EQ(document.itemKind(0), RichItemKind::Table);
        EXPECT_EQ(document.itemText(1), QStringLiteral("after"));
        QTextTable *joined = document.topLevel().table(0);
        EXPECT_EQ(joined->rows(), 3);
        EXPECT_EQ(joined->columns(), test.joinedColumns);
        // The first table has one row, so row 0 of the second becomes row 1 of the joined table
        // and its row 1 becomes row 2.
        EXPECT_EQ(document.topLevel().cell(0, 1, 0).text(0), QStringLiteral("b0,0"));
        EXPECT_EQ(document.topLevel().cell(0, 2, 1).text(0), QStringLiteral("b1,1"));
        editor.undo();
        EXPECT_EQ(dump(), before);
    }
}

// A long table is held as parts: a wider table joined to it widens every part and stays one table with it.
TEST_F(NoteTablesTest, AWiderTableJoinedToALongTableWidensEveryPart)
{
    // Five rows more than one part holds at two columns, so the table spills over into a second
    // part.
    const int longRows = RichTableParts::rowsPerPart(2) + 5;
    const auto table = [](int rows, int columns, const QString &prefix) {
        return gridTableItem(rows, columns,
            [&prefix](int row, int column) { return QStringLiteral("%1%2,%3").arg(prefix).arg(row).arg(column); });
    };
    RichContent content;
    content.items = { table(longRows, 2, QStringLiteral("a")), table(2, 3, QStringLiteral("b")) };
    editor.richDocument().setContent(content);
    // table() takes an item index, and the long table's parts may count as several items, so the
    // second table is found as the last item and not as number 1.
    QTextTable *second = editor.richDocument().topLevel().table(editor.richDocument().itemCount() - 1);
    ASSERT_EQ(RichTableParts::partsOf(second).size(), 1u);
    editor.setTextCursor(second->cellAt(1, 0).firstCursorPosition());
    ASSERT_TRUE(NoteTables::CanJoinTables(editor));

    ASSERT_EQ(NoteTables::JoinTables(editor), std::nullopt);
    // content() gives the parts back as one table item, which is why the rows and columns can be
    // checked for the table as a whole.
    const RichContent joined = editor.richDocument().content();
    ASSERT_TRUE(joined.items[0].table) << dump();
    EXPECT_EQ(std::count_if(joined.items.begin(), joined.items.end(),
                  [](const RichContentItem &item) { return item.table != nullptr; }),
        1)
        << "one table: " << dump();
    EXPECT_EQ(joined.items[0].table->rows, longRows + 2);
    EXPECT_EQ(joined.items[0].table->columns, 3);
    const std::vector<QTextTable *> parts = RichTableParts::partsOf(editor.richDocument().topLevel().table(0));
    EXPECT_EQ(parts.size(), 2u);
    for (QTextTable *part : parts)
        EXPECT_EQ(part->columns(), 3);
}

// The joined rows take the values and the height of the first table's last row, as rows added to it do, in every
// column, those the second table lacks included; they keep their text and a merged cell.
TEST_F(NoteTablesTest, JoinedRowsTakeTheFirstTablesLastRowValuesAndKeepTheirTextAndMergedCells)
{
    RichContentItem first
        = gridTableItem(2, 3, [](int row, int column) { return QStringLiteral("a%1,%2").arg(row).arg(column); });
    // The last cell is row 1, column 2: the column that the second table lacks.
    first.table->cells.back().props.color = clYellow;
    first.table->props.rowBestHeights = { 0, 20 };
    RichContentCell merged = cellAt(1, 0, QStringLiteral("merged"));
    // The merged cell covers rows 1 and 2 of column 0, so the list has no cell of its own for row
    // 2, column 0.
    merged.rowSpan = 2;
    RichContentItem second = tableItem(3, 2,
        { cellAt(0, 0, QStringLiteral("b0,0")), cellAt(0, 1, QStringLiteral("b0,1")), merged,
            cellAt(1, 1, QStringLiteral("b1,1")), cellAt(2, 1, QStringLiteral("b2,1")) });
    // Cell 0,1 of the second table. Its red must give way to the clNone of the first table's cell
    // 1,1, which stands above it after the join.
    second.table->cells[1].props.color = clRed;
    second.table->props.rowBestHeights = { 0, 30, 0 };
    RichContent content;
    content.items = { first, second };
    editor.richDocument().setContent(content);
    QTextTable *secondTable = editor.richDocument().topLevel().table(1);
    editor.setTextCursor(secondTable->cellAt(0, 0).firstCursorPosition());

    ASSERT_EQ(NoteTables::JoinTables(editor), std::nullopt);
    const RichContent joined = editor.richDocument().content();
    ASSERT_TRUE(joined.items[0].table) << dump();
    ASSERT_TRUE(std::none_of(joined.items.begin() + 1, joined.items.end(), [](const RichContentItem &item) {
        return item.table != nullptr;
    })) << dump();
    const RichContentTable &table = *joined.items[0].table;
    EXPECT_EQ(table.rows, 5);
    // The first table's heights 0 and 20 stay, and the three added rows take 20 from its last row
    // in place of their own 0, 30 and 0.
    EXPECT_EQ(table.props.rowBestHeights, (QList<int> { 0, 20, 20, 20, 20 }));
    // Finds a cell by the row and column where it begins; null when none begins there, as under a
    // merged cell.
    const auto cell = [&table](int row, int column) {
        const auto found = std::find_if(table.cells.begin(), table.cells.end(),
            [&](const RichContentCell &cell) { return cell.row == row && cell.column == column; });
        return found == table.cells.end() ? nullptr : &*found;
    };
    ASSERT_TRUE(cell(2, 1) && cell(3, 0));
    EXPECT_EQ(cell(2, 1)->props.color, clNone) << "the colour of the cell above in the last row";
    EXPECT_EQ(cell(2, 0)->props.color, clNone);
    // Row 1 of the second table lands on row 3, after the two rows of the first, with its span of
    // two unchanged.
    EXPECT_EQ(cell(3, 0)->rowSpan, 2) << dump();
    EXPECT_EQ(cell(3, 0)->items.front().text, QStringLiteral("merged"));
    EXPECT_EQ(cell(4, 0), nullptr) << "covered by the merged cell";
    EXPECT_EQ(cell(4, 1)->items.front().text, QStringLiteral("b2,1"));
    for (int row = 2; row < 5; ++row)
        EXPECT_EQ(cell(row, 2)->props.color, clYellow) << "row " << row << " of the added column";
}

TEST_F(NoteTablesTest, OnlyATableRightAfterATableJoins)
{
    editor.insertText(QStringLiteral("text"));
    EXPECT_FALSE(NoteTables::CanJoinTables(editor));
    EXPECT_EQ(NoteTables::JoinTables(editor), NoteTables::TablesRequiredText) << "the caret in no table";
    // The table goes in behind the typed text, so the item before it is a paragraph and not a
    // table.
    addTable(1, 1);
    EXPECT_FALSE(NoteTables::CanJoinTables(editor)) << "text before the table";
    const std::string before = dump();
    EXPECT_EQ(NoteTables::JoinTables(editor), NoteTables::TablesRequiredText);
    EXPECT_EQ(dump(), before) << "nothing changed";
}

TEST_F(NoteTablesTest, ATableTurnsIntoItsCellsParagraphsInOneUndoStep)
{
    editor.insertText(QStringLiteral("before\r\n"));
    addTable(2, 2);
    caretAfterTable();
    editor.insertText(QStringLiteral("after"));
    // Item 0 is "before" and item 1 the table. The caret is put in the last cell to show that the
    // whole table is turned into text, not just the part from the caret on.
    editor.setTextCursor(editor.richDocument().topLevel().table(1)->cellAt(1, 1).firstCursorPosition());
    const std::string before = dump();
    ASSERT_TRUE(NoteTables::ConvertTableToText(editor));
    // The cells come out row by row, one paragraph each, between the text before and after the
    // table.
    EXPECT_EQ(editor.richDocument().plainText(), QStringLiteral("before\r\n0,0\r\n0,1\r\n1,0\r\n1,1\r\nafter"));
    editor.undo();
    EXPECT_EQ(dump(), before);
}
