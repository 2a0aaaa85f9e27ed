// A long table is held as parts laid out one by one; what is saved, copied and counted is still one table.
#include "platform/richtext/richbuilder.h"
#include "platform/richtext/richexportsource.h"
#include "platform/richtext/richtableediting.h"
#include "platform/richtext/richtableparts.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/rvfformat.h"
#include "platform/richtext/rvfwriter.h"
#include "richtexttesthelpers.h"
#include "tableformatlisting.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

constexpr int Columns = 3;
// Two parts and a bit of a third.
const int Rows = 2 * RichTableParts::rowsPerPart(Columns) + 7;

QString cellText(int row, int column)
{
    return QStringLiteral("r%1c%2").arg(row).arg(column);
}

RichContentItem longTable(int rows)
{
    std::vector<RichContentCell> cells;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < Columns; ++column)
            cells.push_back(cellAt(row, column, cellText(row, column)));
    return tableItem(rows, Columns, std::move(cells));
}

// "Before", the long table, "After".
RichContent noteWithLongTable(int rows = Rows)
{
    RichContent content;
    content.items.push_back(textItem(0, QStringLiteral("Before"), true));
    content.items.push_back(longTable(rows));
    content.items.push_back(textItem(0, QStringLiteral("After"), true));
    return content;
}

std::vector<QTextTable *> tablesOf(const QTextDocument &document)
{
    std::vector<QTextTable *> tables;
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            tables.push_back(table);
    return tables;
}

// Every cell's text, row by row, and the table's size, of the content's only table.
QStringList tableTexts(const RichContent &content)
{
    QStringList texts;
    for (const RichContentItem &item : content.items) {
        if (!item.table)
            continue;
        texts << QStringLiteral("%1x%2").arg(item.table->rows).arg(item.table->columns);
        for (const RichContentCell &cell : item.table->cells)
            texts << QStringLiteral("%1,%2:%3")
                         .arg(cell.row)
                         .arg(cell.column)
                         .arg(cell.items.empty() ? QString() : cell.items.front().text);
    }
    return texts;
}

QStringList expectedTexts(int rows)
{
    QStringList texts { QStringLiteral("%1x%2").arg(rows).arg(Columns) };
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < Columns; ++column)
            texts << QStringLiteral("%1,%2:%3").arg(row).arg(column).arg(cellText(row, column));
    return texts;
}

void press(QWidget &widget, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

class LongTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        edit.resize(600, 400);
        edit.richDocument().setContent(noteWithLongTable());
    }
    QTextTable *part(size_t index) { return tablesOf(edit.richDocument()).at(index); }
    void caretIn(QTextTable *table, int row, int column)
    {
        edit.setTextCursor(table->cellAt(row, column).firstCursorPosition());
    }
    QTextTable *caretTable() { return edit.textCursor().currentTable(); }

    RichViewEdit edit;
};

TEST_F(LongTable, GoesInAsPartsAndComesOutAsOneTableSavedAndReadBack)
{
    const std::vector<QTextTable *> parts = tablesOf(edit.richDocument());
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]->rows(), RichTableParts::rowsPerPart(Columns));
    EXPECT_EQ(parts[2]->rows(), 7);
    EXPECT_EQ(RichTableParts::partsOf(parts[1]), parts);
    EXPECT_EQ(RichTableParts::rowCount(parts), Rows);
    // The parts share their column widths, so that their columns line up.
    EXPECT_EQ(parts[0]->format().columnWidthConstraints(), parts[2]->format().columnWidthConstraints());
    EXPECT_FALSE(parts[0]->format().columnWidthConstraints().isEmpty());

    const RichContent content = edit.richDocument().content();
    ASSERT_EQ(content.items.size(), 3u);
    EXPECT_EQ(tableTexts(content), expectedTexts(Rows));
    EXPECT_EQ(content.items[0].text, QStringLiteral("Before"));
    EXPECT_EQ(content.items[2].text, QStringLiteral("After"));

    RichDocument reopened;
    ASSERT_EQ(reopened.loadRvf(edit.richDocument().saveRvf()), RichLoadResult::Loaded);
    EXPECT_EQ(tableTexts(reopened.content()), expectedTexts(Rows));
    EXPECT_EQ(tablesOf(reopened).size(), 3u);
}

TEST_F(LongTable, CountsAsOneTableInTextAndPositions)
{
    // The same note with its table as one Qt table, as a short table is held.
    RichDocument whole;
    QTextCursor cursor(&whole);
    cursor.insertText(QStringLiteral("Before"));
    cursor.insertBlock();
    QTextTable *table = RichTableEditing::insertTable(whole, cursor, Rows, Columns, 0, 0);
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column)
            table->cellAt(row, column).firstCursorPosition().insertText(cellText(row, column));
    cursor.setPosition(table->lastPosition() + 1);
    cursor.insertText(QStringLiteral("After"));
    ASSERT_EQ(tablesOf(whole).size(), 1u);

    const RichDocument &parted = edit.richDocument();
    EXPECT_EQ(parted.plainText(), whole.plainText());
    const int afterInWhole = whole.find(QStringLiteral("After")).position();
    const int afterInParts = parted.find(QStringLiteral("After")).position();
    EXPECT_EQ(parted.linearFromPosition(afterInParts), whole.linearFromPosition(afterInWhole));
    const int lastCell = parted.find(cellText(Rows - 1, 2)).position();
    EXPECT_EQ(parted.linearFromPosition(lastCell), parted.linearFromPosition(part(0)->firstPosition()));
    EXPECT_EQ(parted.positionFromLinear(whole.linearFromPosition(afterInWhole)), afterInParts);
}

TEST_F(LongTable, KeysGoFromPartToPartAsInOneTable)
{
    const int lastRow = part(0)->rows() - 1;
    // Down from the first part's last row: the next part's first row, same column.
    caretIn(part(0), lastRow, 1);
    press(edit, Qt::Key_Down);
    ASSERT_EQ(caretTable(), part(1));
    EXPECT_EQ(caretTable()->cellAt(edit.textCursor()).row(), 0);
    EXPECT_EQ(caretTable()->cellAt(edit.textCursor()).column(), 1);
    press(edit, Qt::Key_Up);
    ASSERT_EQ(caretTable(), part(0));
    EXPECT_EQ(caretTable()->cellAt(edit.textCursor()).row(), lastRow);
    // Tab from the last cell goes on in the next part; Shift+Tab comes back.
    caretIn(part(0), lastRow, Columns - 1);
    press(edit, Qt::Key_Tab);
    ASSERT_EQ(caretTable(), part(1));
    EXPECT_EQ(edit.textCursor().selectedText(), cellText(lastRow + 1, 0));
    press(edit, Qt::Key_Backtab);
    ASSERT_EQ(caretTable(), part(0));
    EXPECT_EQ(edit.textCursor().selectedText(), cellText(lastRow, Columns - 1));
    // Right at the end of a part's last cell steps over the joint into the next part.
    caretIn(part(0), lastRow, Columns - 1);
    press(edit, Qt::Key_End);
    press(edit, Qt::Key_Right);
    EXPECT_EQ(caretTable(), part(1));
    press(edit, Qt::Key_Left);
    EXPECT_EQ(caretTable(), part(0));
}

TEST_F(LongTable, CommandsOnTheTableGoToEveryPart)
{
    caretIn(part(1), 3, 1);
    ASSERT_TRUE(edit.insertColumnsRight(1));
    for (QTextTable *table : tablesOf(edit.richDocument()))
        EXPECT_EQ(table->columns(), Columns + 1);
    EXPECT_EQ(tableTexts(edit.richDocument().content()).front(), QStringLiteral("%1x%2").arg(Rows).arg(Columns + 1));
    caretIn(part(2), 0, 2);
    ASSERT_TRUE(edit.deleteColumns());
    EXPECT_EQ(tableTexts(edit.richDocument().content()), expectedTexts(Rows));

    ASSERT_TRUE(edit.changeTable([](RichTableProps &props) { props.color = clYellow; }));
    for (QTextTable *table : tablesOf(edit.richDocument()))
        EXPECT_EQ(RichTableEditing::tableProps(table).color, clYellow);
    EXPECT_EQ(tablesOf(edit.richDocument()).size(), 3u);
    EXPECT_TRUE(RichTableParts::continues(part(1)));
    EXPECT_EQ(tableTexts(edit.richDocument().content()).size(), expectedTexts(Rows).size());

    edit.document()->undo();
    edit.document()->undo();
    edit.document()->undo();
    EXPECT_EQ(tableTexts(edit.richDocument().content()), expectedTexts(Rows));
}

TEST_F(LongTable, DeletingEveryRowOfAPartKeepsTheRest)
{
    const int partRows = part(0)->rows();
    for (size_t removed : { size_t(1), size_t(0) }) {
        SCOPED_TRACE(removed);
        edit.richDocument().setContent(noteWithLongTable());
        QTextCursor cursor = part(removed)->cellAt(0, 0).firstCursorPosition();
        cursor.setPosition(part(removed)->cellAt(partRows - 1, Columns - 1).firstCursorPosition().position(),
            QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
        ASSERT_TRUE(edit.deleteRows());
        ASSERT_EQ(tablesOf(edit.richDocument()).size(), 2u);
        const RichContent content = edit.richDocument().content();
        ASSERT_EQ(content.items.size(), 3u);
        ASSERT_TRUE(content.items[1].table);
        EXPECT_EQ(content.items[1].table->rows, Rows - partRows);
        EXPECT_EQ(content.items[1].table->cells.front().items.front().text,
            cellText(removed == 0 ? partRows : 0, 0));
        EXPECT_EQ(content.items[2].text, QStringLiteral("After"));
    }

    caretIn(part(1), 0, 0);
    ASSERT_TRUE(edit.deleteTable());
    EXPECT_TRUE(tablesOf(edit.richDocument()).empty());
    EXPECT_EQ(edit.richDocument().plainText(), QStringLiteral("Before\r\nAfter"));
}

TEST_F(LongTable, GrowthLimitCountsEveryPart)
{
    caretIn(part(2), 0, 0);
    EXPECT_TRUE(edit.insertRowsBelow(1));
    EXPECT_EQ(RichTableParts::rowCount(RichTableParts::partsOf(caretTable())), Rows + 1);
    // Columns are limited by the cells of the whole table, not of the caret's part.
    const int mostColumns = int(Rvf::MaxTableCells / (Rows + 1));
    EXPECT_FALSE(edit.insertColumnsRight(mostColumns));
}

TEST(LongTableAppended, RowsAppendedGoOnInNewParts)
{
    RichDocument document;
    QTextCursor cursor(&document);
    const StyleMapping mapping;
    RichBuilder builder(document, mapping);
    RichContentItems first { longTable(10) };
    // As an import does it: one edit, inside which Qt does not yet list the new tables among the frames.
    cursor.beginEditBlock();
    builder.insert(cursor, first, RichInsertMode::FreshBlock);
    QTextTable *table = builder.lastTable();
    for (int step = 0; step < 3; ++step) {
        RichContentTable rows = *longTable(RichTableParts::rowsPerPart(Columns) - 1).table;
        table = builder.appendRows(table, rows);
    }
    builder.alignLastTable();
    cursor.endEditBlock();
    const std::vector<QTextTable *> parts = tablesOf(document);
    for (QTextTable *part : parts)
        EXPECT_EQ(part->format().columnWidthConstraints(), parts.front()->format().columnWidthConstraints());
    EXPECT_FALSE(parts.front()->format().columnWidthConstraints().isEmpty());
    EXPECT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts.back(), table);
    const int rows = 10 + 3 * (RichTableParts::rowsPerPart(Columns) - 1);
    EXPECT_EQ(RichTableParts::rowCount(parts), rows);
    const RichContent content = document.content();
    ASSERT_EQ(content.items.size(), 1u);
    EXPECT_EQ(content.items[0].table->rows, rows);
}

// The rows from `from` up to before `to` of a table whose columns look apart: the first two coloured alike and of
// widths of their own, the third of neither.
RichContentTable rowsOfColumnsApart(int from, int to)
{
    RichContentTable table;
    table.rows = to - from;
    table.columns = Columns;
    for (int row = from; row < to; ++row) {
        for (int column = 0; column < Columns; ++column) {
            RichContentCell cell = cellAt(row - from, column, cellText(row, column));
            if (column < 2) {
                cell.props.color = 0x00FF00;
                cell.props.bestWidth = 80 + 40 * column;
            }
            table.cells.push_back(std::move(cell));
        }
    }
    return table;
}

// Appended rows are made in their first cell's format. A cell that differs from it in values only, and one that lacks
// a value of it (a colour), both end up as in the same table put in at once.
TEST(LongTableAppended, CellsUnlikeTheRowsFirstCellEndAsInTheTablePutInAtOnce)
{
    const int rows = 10 + 2 * RichTableParts::rowsPerPart(Columns);
    const StyleMapping mapping;
    RichDocument appended;
    // As the other document, whose objects (frames, tables) are then counted alike.
    appended.setContent(RichContent());
    QTextCursor cursor(&appended);
    RichBuilder builder(appended, mapping);
    RichContentItem first = tableItem(0, Columns, {});
    *first.table = rowsOfColumnsApart(0, 10);
    builder.insert(cursor, { first }, RichInsertMode::FreshBlock);
    QTextTable *table = builder.lastTable();
    for (int from = 10; from < rows; from += 250)
        table = builder.appendRows(table, rowsOfColumnsApart(from, std::min(rows, from + 250)));
    builder.alignLastTable();
    RichDocument atOnce;
    RichContent content;
    content.items.push_back(tableItem(0, Columns, {}));
    *content.items.back().table = rowsOfColumnsApart(0, rows);
    atOnce.setContent(content);
    const std::vector<QTextTable *> parts = tablesOf(appended);
    const std::vector<QTextTable *> expected = tablesOf(atOnce);
    ASSERT_EQ(parts.size(), expected.size());
    for (size_t part = 0; part < parts.size(); ++part) {
        const QStringList lines = QString::fromStdString(TableFormatListing(parts[part]).text()).split(u'\n');
        const QStringList expectedLines
            = QString::fromStdString(TableFormatListing(expected[part]).text()).split(u'\n');
        ASSERT_EQ(lines.size(), expectedLines.size()) << "part " << part;
        // The table's own format (F0) tells the rows it was made with, which the cells do not depend on.
        for (qsizetype line = 0; line < lines.size(); ++line)
            if (!lines[line].startsWith(QStringLiteral("F0 = ")))
                ASSERT_EQ(lines[line].toStdString(), expectedLines[line].toStdString()) << "part " << part;
    }
}

} // namespace

// The writers take a document's items a thousand or so at a time; a long table whose parts those pieces would part
// still comes out as one table.
TEST(LongTableWritten, PieceByPieceIsOneTableWhereverThePiecesEnd)
{
    for (const int paragraphs : { 1022, 1023 }) {
        RichContent content;
        for (int index = 0; index < paragraphs; ++index)
            content.items.push_back(textItem(0, QStringLiteral("p%1").arg(index), true));
        content.items.push_back(longTable(Rows));
        RichDocument document;
        document.setContent(content);
        ASSERT_EQ(tablesOf(document).size(), 3u);
        QByteArray written;
        QBuffer device(&written);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
        ASSERT_TRUE(RvfWriter::write(RichExportSource(document), device)) << paragraphs;
        EXPECT_TRUE(sameBytes(written, document.saveRvf())) << paragraphs;
    }
}
