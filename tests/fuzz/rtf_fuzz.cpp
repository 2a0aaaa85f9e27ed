// Fuzz target: reading arbitrary bytes as RTF; what reads must give tables whose cells cover their grid once and
// style numbers that the sheet holds.
#include "platform/richtext/rtfreader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Content read from RTF is checked by mutual recursion: checkItems tests a list of items and hands
// each table to checkTable, which tests the grid and passes every cell's items back to checkItems.
// The sheet of the outermost content serves all nesting depths. Input that yields no content
// passes; a broken rule aborts, which the fuzzer reports.
void checkItems(const RichContentItems &items, const RVStyle &sheet);

void checkTable(const RichContentTable &table, const RVStyle &sheet)
{
    // One counter per grid position, stored row by row: in a table of 3 columns, row 1, column 2
    // is index 1 * 3 + 2 = 5.
    std::vector<int> covered(size_t(table.rows) * size_t(table.columns), 0);
    for (const RichContentCell &cell : table.cells) {
        if (cell.rowSpan < 1 || cell.columnSpan < 1 || cell.row + cell.rowSpan > table.rows
            || cell.column + cell.columnSpan > table.columns)
            std::abort();
        for (int row = cell.row; row < cell.row + cell.rowSpan; ++row) {
            for (int column = cell.column; column < cell.column + cell.columnSpan; ++column)
                ++covered[size_t(row) * size_t(table.columns) + size_t(column)];
        }
        if (cell.items.empty())
            std::abort();
        checkItems(cell.items, sheet);
    }
    // 0 means a gap that no cell covers, 2 or more means overlapping cells.
    for (int count : covered) {
        if (count != 1)
            std::abort();
    }
}

void checkItems(const RichContentItems &items, const RVStyle &sheet)
{
    // The empty test must come first, as front() on an empty list is undefined.
    if (items.empty() || !items.front().paraStart)
        std::abort();
    for (const RichContentItem &item : items) {
        if (item.styleNo < 0 || item.styleNo >= sheet.TextStyles.size() || item.paraNo < 0
            || item.paraNo >= sheet.ParaStyles.size())
            std::abort();
        if (item.kind == RichItemKind::Table)
            checkTable(*item.table, sheet);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const RtfReadResult result = RtfReader::read(input);
    if (result.content)
        checkItems(result.content->items, result.content->sheet);
    return 0;
}
