// TRVTableItemInfoH: a table of an HTML import while its cells are filled, with its row and column cursors.
#pragma once

#include "platform/richtext/richcontent.h"

#include <memory>
#include <optional>
#include <vector>

// The items of a cell (or of the document) under construction, with an anchor that waits for the next item.
struct THtmlItemList
{
    RichContentItems items;
    std::optional<RichCheckpoint> pendingCheckpoint;
};

// Every row has as many cells as the first; a cell covered by a merged neighbour names that neighbour. The table
// never grows beyond Rvf::MaxTableCells cells: growth that would pass the bound is refused.
class TRVTableItemInfoH
{
public:
    struct Cell
    {
        std::shared_ptr<THtmlItemList> list = std::make_shared<THtmlItemList>();
        RichCellProps props;
        int rowSpan = 1;
        int columnSpan = 1;
        bool covered = false;
        int originRow = 0; // covered cells: the merged cell that covers them
        int originColumn = 0;
    };

    // One row with one cell; both cursors before the start.
    TRVTableItemInfoH();

    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_rows.empty() ? 0 : int(m_rows.front().size()); }
    // A row of as many cells as the first; false when the table may not grow.
    bool addRow();
    // One cell more in every row; false when the table may not grow.
    bool addColumn();
    // Grows to at least the rows and columns, as far as the bound allows.
    void growTo(qint64 rows, qint64 columns);
    Cell &cell(int row, int column) { return m_rows[size_t(row)][size_t(column)]; }
    // Merges the cell with those right of and below it; refused (false) where the area leaves the table or
    // meets a cell that is merged already.
    bool merge(int row, int column, int rowSpan, int columnSpan);

    // The table's item: each cell without items gets an empty paragraph in the given text style.
    RichContentItem finish(int emptyTextStyle);

    int rowCursor = -1;
    int columnCursor = -1;
    RichTableProps props;
    int paraNo = 0;

private:
    std::vector<std::vector<Cell>> m_rows;
};
