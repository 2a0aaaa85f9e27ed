// TIconGridLayout: how the icon library's grid lays out a folder's icons in the width it has.
#pragma once

struct TIconGridLayout
{
    static constexpr int CellSize = 22;
    // Room kept beside the columns (the grid's own frame and margins).
    static constexpr int SideRoom = 16;
    static constexpr int SmallestWidth = 30;

    int columns = 1;
    int rows = 1;
    // Every column but the last is CellSize wide; the last takes what is left of the width.
    int lastColumnWidth = 0;

    bool operator==(const TIconGridLayout &) const = default;

    // With no icons or a width below 30: one column, one row. Otherwise as many 22-pixel columns as fit beside
    // the scroll bar, but no more than one past the icon count.
    static TIconGridLayout of(int iconCount, int clientWidth, int scrollBarWidth);
    // The cell index of (column, row); an index at or past the icon count stands for no icon.
    int cellIndex(int column, int row) const { return row * columns + column; }
};
