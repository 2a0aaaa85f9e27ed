// TRVTableItemInfoH: a table of an HTML import while its cells are filled, with its row and column cursors.
#include "dialogs/html/rvtableiteminfoh.h"

#include "platform/richtext/rvfformat.h"

TRVTableItemInfoH::TRVTableItemInfoH()
    : m_rows(1, std::vector<Cell>(1))
{
}

bool TRVTableItemInfoH::addRow()
{
    // Checked before growing: a table of 3 rows and 4 columns asks for 16 cells here.
    if (qint64(rowCount() + 1) * columnCount() > Rvf::MaxTableCells)
        return false;
    // Builds the cells afresh, so each gets a list of its own; copies of one cell would share its
    // list pointer.
    m_rows.emplace_back(size_t(columnCount()));
    return true;
}

bool TRVTableItemInfoH::addColumn()
{
    if (qint64(rowCount()) * (columnCount() + 1) > Rvf::MaxTableCells)
        return false;
    for (std::vector<Cell> &row : m_rows)
        row.emplace_back();
    return true;
}

void TRVTableItemInfoH::growTo(qint64 rows, qint64 columns)
{
    // Rows grow first, and a refusal ends the loop; columns then get what the bound leaves for
    // that many rows.
    while (rowCount() < rows && addRow()) { }
    while (columnCount() < columns && addColumn()) { }
}

bool TRVTableItemInfoH::merge(int row, int column, int rowSpan, int columnSpan)
{
    // Subtracting avoids an overflow with huge spans and also refuses a start outside the table:
    // with 3 rows, row index 3 leaves 0, less than the smallest span.
    if (row < 0 || column < 0 || rowSpan < 1 || columnSpan < 1 || rowSpan > rowCount() - row
        || columnSpan > columnCount() - column)
        return false;
    // The whole area is checked before anything changes, so a refused merge leaves the table as it
    // was.
    for (int r = row; r < row + rowSpan; ++r) {
        for (int c = column; c < column + columnSpan; ++c) {
            const Cell &target = cell(r, c);
            if (target.covered || target.rowSpan > 1 || target.columnSpan > 1)
                return false;
        }
    }
    for (int r = row; r < row + rowSpan; ++r) {
        for (int c = column; c < column + columnSpan; ++c) {
            if (r == row && c == column)
                continue;
            Cell &covered = cell(r, c);
            // Drops the cell's items and properties, so content put there before the merge does
            // not reach the finished table.
            covered = Cell();
            covered.covered = true;
            covered.originRow = row;
            covered.originColumn = column;
        }
    }
    cell(row, column).rowSpan = rowSpan;
    cell(row, column).columnSpan = columnSpan;
    return true;
}

// Moves items out and empties the table, so it can be called only once, and cell() must not be
// used afterwards.
RichContentItem TRVTableItemInfoH::finish(int emptyTextStyle)
{
    auto table = std::make_shared<RichContentTable>();
    table->rows = rowCount();
    table->columns = columnCount();
    table->props = props;
    table->props.rowBestHeights = QList<int>(table->rows, 0);
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            Cell &source = cell(row, column);
            if (source.covered)
                continue;
            RichContentCell target { row, column, source.rowSpan, source.columnSpan, source.props, {} };
            THtmlItemList &list = *source.list;
            // A list that someone still holds (the range of a pasted fragment) is copied, else taken.
            target.items = source.list.use_count() > 1 ? list.items : std::move(list.items);
            // An anchor that found no next item needs an empty paragraph to sit on, even after
            // other items in the cell.
            if (target.items.empty() || list.pendingCheckpoint) {
                RichContentItem empty;
                empty.styleNo = emptyTextStyle;
                empty.paraStart = true;
                empty.checkpoint = list.pendingCheckpoint;
                target.items.push_back(empty);
            }
            table->cells.push_back(std::move(target));
        }
    }
    m_rows.clear();
    RichContentItem item;
    item.kind = RichItemKind::Table;
    item.paraStart = true;
    item.paraNo = paraNo;
    item.table = table;
    return item;
}
