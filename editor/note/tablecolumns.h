// TableColumns: where the columns of a note table lie on the page, and the column widths a moved edge gives.
#pragma once

#include <QList>

class QTextBlock;
class QTextDocument;
class QTextTable;

// One column in document pixels: its left edge (outside its cells' borders) and its width as a best width gives
// it (the cells' borders left out).
struct TColumnExtent
{
    double left = 0;
    double width = 0;
};

namespace TableColumns {

// No column is made narrower than this by moving an edge.
constexpr int MinWidth = 10;

// The text area of the cell that holds the block (inside the cell's padding and borders, the paragraph's own
// indents not taken off), as laid out: its left edge and width.
TColumnExtent CellText(const QTextDocument &document, const QTextBlock &block);

// The table's columns as laid out; empty when some column holds only merged cells (it has no edges of its own).
QList<TColumnExtent> Extents(const QTextDocument &document, QTextTable *table);

// The width of every column after the right edge of `column` moved by delta: the column to its right gives up
// what it gains (the last column's edge widens the table), both kept at least MinWidth wide.
QList<int> WidthsAfterMove(const QList<TColumnExtent> &columns, int column, int delta);

// Gives every unmerged cell of each column the best width listed for it (pixels, from the left) as one undo step.
void SetBestWidths(QTextDocument &document, QTextTable *table, const QList<int> &widths);

} // namespace TableColumns
