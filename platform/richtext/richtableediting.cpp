// RichTableEditing: table insertion, rows, columns, merged cells and the stored values of tables and cells.
#include "richtableediting.h"

#include "platform/richtext/richdocument.h"
#include "platform/richtext/richformat.h"
#include "platform/richtext/richtableformat.h"
#include "platform/richtext/richtableparts.h"

#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextTable>

#include <algorithm>
#include <unordered_map>

namespace {

// A best width of -100: the whole width there is.
constexpr int FullWidth = -100;

void markFillerIfEmpty(RichDocument &document, const QTextBlock &block)
{
    if (!block.isValid() || block.length() != 1)
        return;
    QTextCursor cursor(&document);
    cursor.setPosition(block.position());
    QTextBlockFormat format = block.blockFormat();
    format.setProperty(RichProperty::TableFiller, true);
    cursor.setBlockFormat(format);
}

// A cell Qt made (new row, new column, split) gets the look of an empty cell of the table and plain paragraphs.
void prepareNewCell(RichDocument &document, QTextTable *table, const QTextTableCell &cell)
{
    const RichTableProps props = RichTableEditing::tableProps(table);
    QTextTableCell target = cell;
    // setFormat keeps the cell's spans.
    target.setFormat(RichTableFormat::cellFormat(RichCellProps(), props));
    QTextCursor cursor = table->cellAt(cell.row(), cell.column()).firstCursorPosition();
    cursor.setBlockFormat(document.style().blockFormat(0));
    cursor.mergeBlockCharFormat(document.style().charFormat(0));
}

bool hasCellProps(const QTextTableCell &cell)
{
    return cell.format().hasProperty(RichProperty::CellProps);
}

void prepareCellsWithoutValues(RichDocument &document, QTextTable *table)
{
    for (const QTextTableCell &cell : RichTableEditing::cellsOf(table)) {
        if (!hasCellProps(cell))
            prepareNewCell(document, table, cell);
    }
}

// Moves the paragraphs of a cell to the end of another cell, leaving the first one empty.
void moveCellContent(QTextTable *table, const QTextTableCell &from, const QTextTableCell &to)
{
    QTextCursor source = table->cellAt(from.row(), from.column()).firstCursorPosition();
    source.setPosition(
        table->cellAt(from.row(), from.column()).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    if (!source.hasSelection())
        return;
    const QTextDocumentFragment content = source.selection();
    const QTextBlockFormat blockFormat = source.blockFormat();
    const QTextCharFormat blockChars = table->cellAt(from.row(), from.column()).firstCursorPosition().blockCharFormat();
    source.removeSelectedText();
    QTextCursor target = table->cellAt(to.row(), to.column()).lastCursorPosition();
    target.insertBlock(blockFormat, blockChars);
    target.insertFragment(content);
}

} // namespace

void RichTableEditing::mergeCells(QTextTable *table, int row, int column, int rows, int columns)
{
    const QTextTableCell first = table->cellAt(row, column);
    for (const QTextTableCell &cell : cellsOf(table)) {
        const bool inside = cell.row() >= row && cell.row() < row + rows && cell.column() >= column
            && cell.column() < column + columns;
        if (inside && !(cell == first))
            moveCellContent(table, cell, first);
    }
    table->mergeCells(row, column, rows, columns);
}

void RichTableEditing::removeTable(RichDocument &document, QTextTable *table)
{
    const std::vector<QTextTable *> parts = RichTableParts::partsOf(table);
    const int first = parts.front()->firstPosition();
    const int last = parts.back()->lastPosition();
    const QTextBlock before = document.findBlock(first - 1);
    const QTextBlock after = document.findBlock(last + 1);
    const bool beforeIsFiller = before.length() == 1 && before.blockFormat().hasProperty(RichProperty::TableFiller);
    const bool afterIsFiller = after.length() == 1 && after.blockFormat().hasProperty(RichProperty::TableFiller);
    QTextBlockFormat afterFormat = after.blockFormat();
    afterFormat.clearProperty(RichProperty::TableFiller);
    const QTextCharFormat afterChars = after.charFormat();
    QTextCursor cursor(&document);
    cursor.setPosition(first - 1);
    cursor.setPosition(last + 1, QTextCursor::KeepAnchor);
    // Qt's frame marks part the paragraphs around the table: removing them joins the two.
    cursor.removeSelectedText();
    if (beforeIsFiller) {
        cursor.setBlockFormat(afterFormat);
        cursor.setBlockCharFormat(afterChars);
    } else if (!afterIsFiller) {
        cursor.insertBlock(afterFormat, afterChars);
    }
}

void RichTableEditing::removePart(RichDocument &document, QTextTable *part)
{
    QTextTable *previous = RichTableParts::previousPart(part);
    QTextTable *next = RichTableParts::nextPart(part);
    QTextCursor cursor(&document);
    if (previous) {
        // The joint before the part goes with it; the block after it stays as the part's neighbours' joint or as
        // the paragraph after the table.
        cursor.setPosition(previous->lastPosition() + 1);
        cursor.setPosition(part->lastPosition() + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        RichTableParts::reshape(previous);
        return;
    }
    // The first part: the block before it stays, the joint after it goes, and the next part comes first.
    cursor.setPosition(part->firstPosition() - 1);
    cursor.setPosition(part->lastPosition() + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (next) {
        QTextTableFormat format = next->format();
        RichTableParts::shapePart(format, false, RichTableParts::nextPart(next) != nullptr);
        next->setFormat(format);
    }
}

QList<QTextTableCell> RichTableEditing::cellsOf(QTextTable *table)
{
    return cellsOf(gridCellsOf(table));
}

QList<QTextTableCell> RichTableEditing::cellsOf(const std::vector<GridCell> &places)
{
    QList<QTextTableCell> cells;
    cells.reserve(qsizetype(places.size()));
    for (const GridCell &place : places)
        cells.append(place.cell);
    return cells;
}

std::vector<RichTableEditing::GridCell> RichTableEditing::gridCellsOf(QTextTable *table)
{
    std::vector<GridCell> cells;
    const int rows = table->rows();
    const int columns = table->columns();
    cells.reserve(size_t(rows) * size_t(columns));
    // Whether a cell format spans one row and column, by format: Qt copies the format for each question.
    std::unordered_map<int, bool> singleFormats;
    const auto isSingle = [&singleFormats](const QTextTableCell &cell) {
        const auto [found, added] = singleFormats.try_emplace(cell.tableCellFormatIndex(), false);
        if (added) {
            const QTextCharFormat format = cell.format();
            found->second = format.tableCellRowSpan() == 1 && format.tableCellColumnSpan() == 1;
        }
        return found->second;
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            // A cell of one row and column lies where it is found; only where cells are merged does the grid
            // place have to be compared with the cell's corner.
            if (isSingle(cell) || (cell.row() == row && cell.column() == column))
                cells.push_back({ cell, row, column });
        }
    }
    return cells;
}

QTextTable *RichTableEditing::insertTable(
    RichDocument &document, QTextCursor &cursor, int rows, int columns, int styleNo, int paraNo)
{
    // A new table spans the page, its columns sharing the width: empty cells of an automatic width would be a
    // few pixels wide.
    RichTableProps props;
    props.bestWidth = FullWidth;
    QTextTableFormat format = RichTableFormat::tableFormat(props);
    format.setProperty(RichProperty::ParaStyle, paraNo);
    QTextTable *table = cursor.insertTable(rows, columns, format);
    for (QTextTableCell cell : cellsOf(table)) {
        cell.setFormat(RichTableFormat::cellFormat(RichCellProps(), props));
        QTextCursor inCell = cell.firstCursorPosition();
        inCell.setBlockFormat(document.style().blockFormat(paraNo));
        // The first block of a cell shares its char format with the cell: merge, never set.
        inCell.mergeBlockCharFormat(document.style().charFormat(styleNo));
    }
    QTextCursor before(&document);
    before.setPosition(table->firstPosition() - 1);
    markFillerIfEmpty(document, before.block());
    QTextCursor after(&document);
    after.setPosition(table->lastPosition() + 1);
    markFillerIfEmpty(document, after.block());
    cursor = table->cellAt(0, 0).firstCursorPosition();
    return table;
}

void RichTableEditing::insertRows(RichDocument &document, QTextTable *table, int row, int count)
{
    RichTableProps props = tableProps(table);
    table->insertRows(row, count);
    props.rowBestHeights.resize(table->rows() - count, 0);
    props.rowBestHeights.insert(qBound(0, row, int(props.rowBestHeights.size())), count, 0);
    setTableProps(table, props);
    prepareCellsWithoutValues(document, table);
}

void RichTableEditing::insertColumns(RichDocument &document, QTextTable *table, int column, int count)
{
    table->insertColumns(column, count);
    prepareCellsWithoutValues(document, table);
    applyColumnWidths(table);
}

void RichTableEditing::removeRows(QTextTable *table, int row, int count)
{
    RichTableProps props = tableProps(table);
    props.rowBestHeights.resize(table->rows(), 0);
    props.rowBestHeights.remove(row, count);
    table->removeRows(row, count);
    setTableProps(table, props);
}

void RichTableEditing::removeColumns(QTextTable *table, int column, int count)
{
    table->removeColumns(column, count);
    applyColumnWidths(table);
}

void RichTableEditing::splitCell(RichDocument &document, QTextTable *table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    if (cell.rowSpan() == 1 && cell.columnSpan() == 1)
        return;
    const int firstRow = cell.row();
    const int firstColumn = cell.column();
    const int rows = cell.rowSpan();
    const int columns = cell.columnSpan();
    table->splitCell(firstRow, firstColumn, 1, 1);
    for (int r = firstRow; r < firstRow + rows; ++r) {
        for (int c = firstColumn; c < firstColumn + columns; ++c) {
            if (r != firstRow || c != firstColumn)
                prepareNewCell(document, table, table->cellAt(r, c));
        }
    }
}

RichTableProps RichTableEditing::tableProps(QTextTable *table)
{
    RichTableProps props = table->format().property(RichProperty::TableProps).value<RichTableProps>();
    props.rowBestHeights.resize(table->rows(), 0);
    return props;
}

RichCellProps RichTableEditing::cellProps(const QTextTableCell &cell)
{
    return cell.format().property(RichProperty::CellProps).value<RichCellProps>();
}

void RichTableEditing::setTableProps(QTextTable *table, const RichTableProps &props)
{
    const QTextTableFormat old = table->format();
    QTextTableFormat format = RichTableFormat::tableFormat(props);
    for (int property : { int(RichProperty::ParaStyle), int(RichProperty::Tag), int(RichProperty::ContinuedTable) }) {
        if (old.hasProperty(property))
            format.setProperty(property, old.property(property));
    }
    format.setColumns(old.columns());
    format.setHeaderRowCount(old.headerRowCount());
    format.setColumnWidthConstraints(old.columnWidthConstraints());
    table->setFormat(format);
    RichTableParts::reshape(table);
    for (const QTextTableCell &cell : cellsOf(table))
        setCellProps(table, cell, cellProps(cell));
    applyColumnWidths(table);
}

void RichTableEditing::setCellProps(QTextTable *table, const QTextTableCell &cell, const RichCellProps &props)
{
    QTextTableCell target = table->cellAt(cell.row(), cell.column());
    target.setFormat(RichTableFormat::cellFormat(props, tableProps(table)));
}

void RichTableEditing::applyColumnWidths(QTextTable *table)
{
    QList<QTextLength> widths(table->columns());
    bool any = false;
    for (const QTextTableCell &cell : cellsOf(table)) {
        const int bestWidth = cellProps(cell).bestWidth;
        QTextLength &width = widths[cell.column()];
        if (cell.columnSpan() == 1 && bestWidth != 0 && width.type() == QTextLength::VariableLength) {
            width = RichTableFormat::bestWidthLength(bestWidth);
            any = true;
        }
    }
    // A part of a long table keeps the widths its parts share while its cells ask for none.
    if (!any && (RichTableParts::continues(table) || RichTableParts::nextPart(table)))
        return;
    setColumnWidths(table, any ? widths : QList<QTextLength>());
}

void RichTableEditing::setColumnWidths(QTextTable *table, const QList<QTextLength> &widths)
{
    const bool any = std::any_of(widths.cbegin(), widths.cend(),
        [](const QTextLength &width) { return width.type() != QTextLength::VariableLength; });
    QTextTableFormat format = table->format();
    format.setColumnWidthConstraints(any ? widths : QList<QTextLength>());
    table->setFormat(format);
}
