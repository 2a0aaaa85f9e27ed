// RichTableParts: a long table held as a run of tables laid out one by one.
#pragma once

#include <QList>
#include <QTextLength>
#include <utility>
#include <vector>

class QTextBlock;
class QTextTable;
class QTextTableFormat;

// Qt lays a table out whole, and again on every change inside it, some tens of microseconds a cell: a table of a
// hundred thousand rows would keep the window from answering for seconds at each key. A long table at the top level
// of a note therefore goes in as parts of a few thousand cells, each a table of its own that goes on from the one
// before it (RichProperty::ContinuedTable). Qt keeps an empty block between two parts (the joint, a table filler) and
// gives it no height; the parts' borders meet in one line. The note's content joins the parts back into one table,
// so that what is saved, exported and copied is the table the user sees; commands on the whole table (columns, the
// table's values, deleting it) go to every part.
namespace RichTableParts {

// The most cells of a part, and so the most Qt lays out again on a change inside it.
constexpr int CellsPerPart = 2000;

// The rows of a part of a table of that many columns (at least one).
int rowsPerPart(int columns);

// Whether the table goes on from the table before it.
bool continues(const QTextTable *table);
// The part after the table (the table right after it that goes on from it), null when none.
QTextTable *nextPart(const QTextTable *table);
// The part the table goes on from, null when it is the first (or a table of its own).
QTextTable *previousPart(const QTextTable *table);
// Every part of the table's run, from the first; the table alone when it has no parts.
std::vector<QTextTable *> partsOf(QTextTable *table);
// The rows of every part together.
int rowCount(const std::vector<QTextTable *> &parts);
// The part holding a row of the run (counted from the first part's first row), and the row inside that part;
// the last part and its last row when the row lies beyond the run.
std::pair<QTextTable *, int> partOfRow(const std::vector<QTextTable *> &parts, int row);

// Whether the block is the empty block Qt keeps between two parts.
bool isJoint(const QTextBlock &block);
// The parts before and after a joint; none when the block is no joint.
std::pair<QTextTable *, QTextTable *> partsAround(const QTextBlock &joint);

// The format of a part: continued (it goes on from a part before it) and continuing (a part follows it). Parts
// meet without the table's outer spacing, their borders drawn over each other.
void shapePart(QTextTableFormat &format, bool continued, bool continuing);
// Re-shapes a table after its format was derived anew (its place among its parts is kept).
void reshape(QTextTable *table);

// Widths for the columns of a table held as parts: Qt sizes each table's automatic columns by its own cells, which
// would set the parts' columns apart. The widths are shares of the table's width after the text of the first
// part's cells; columns with widths of their own keep them.
QList<QTextLength> sharedColumnWidths(QTextTable *first, const QList<QTextLength> &widths);
// Gives every part the same column widths (sharedColumnWidths of the first part's widths).
void alignColumns(const std::vector<QTextTable *> &parts);

} // namespace RichTableParts
