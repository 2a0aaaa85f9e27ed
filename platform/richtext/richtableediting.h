// RichTableEditing: inserting tables, adding and removing rows and columns, merging cells, changing their values.
#pragma once

#include "platform/richtext/richtableprops.h"

#include <QList>
#include <QTextLength>
#include <QTextTableCell>
#include <functional>
#include <vector>

class QTextCursor;
class QTextTable;
class RichDocument;

// Model operations on the QTextTables of a RichDocument; the caller brackets them in one edit block. The values
// Qt cannot show (row heights, separate spacings, background pictures) are kept in the table's and cells'
// stored values and follow rows and columns as they are added and removed.
namespace RichTableEditing {

// A table of empty cells (text and paragraph style given) at the cursor, splitting its paragraph; an empty
// paragraph the table leaves before or after it is no item of its own. The cursor ends in the first cell.
QTextTable *insertTable(RichDocument &document, QTextCursor &cursor, int rows, int columns, int styleNo, int paraNo);

void insertRows(RichDocument &document, QTextTable *table, int row, int count);
void insertColumns(RichDocument &document, QTextTable *table, int column, int count);
void removeRows(QTextTable *table, int row, int count);
void removeColumns(QTextTable *table, int column, int count);
// Merges a block of cells; the paragraphs of the others follow those of the first one.
void mergeCells(QTextTable *table, int row, int column, int rows, int columns);
// Removes the table (every part of a long one); the paragraphs before and after it stay apart.
void removeTable(RichDocument &document, QTextTable *table);
// Removes one part of a long table of several parts; the parts around it meet.
void removePart(RichDocument &document, QTextTable *part);
// Splits a merged cell back into single cells.
void splitCell(RichDocument &document, QTextTable *table, int row, int column);

RichTableProps tableProps(QTextTable *table);
RichCellProps cellProps(const QTextTableCell &cell);
// Sets the table's values and re-derives every cell's look from them (padding and cell borders are the table's).
void setTableProps(QTextTable *table, const RichTableProps &props);
void setCellProps(QTextTable *table, const QTextTableCell &cell, const RichCellProps &props);

// Column widths from the cells' best widths (the first cell of a column that has one, merged cells aside).
void applyColumnWidths(QTextTable *table);
// Sets the columns' widths; none when every one is automatic.
void setColumnWidths(QTextTable *table, const QList<QTextLength> &widths);

// The cells of a table, each once, row by row.
QList<QTextTableCell> cellsOf(QTextTable *table);

// A cell with the row and column of its top left corner.
struct GridCell
{
    QTextTableCell cell;
    int row = 0;
    int column = 0;
};
// The cells as cellsOf gives them, each with its place: asking a cell for its row or column searches the whole
// table, which a table of many cells cannot afford once per cell.
std::vector<GridCell> gridCellsOf(QTextTable *table);
// The cells of the given places, in their order.
QList<QTextTableCell> cellsOf(const std::vector<GridCell> &places);

} // namespace RichTableEditing
