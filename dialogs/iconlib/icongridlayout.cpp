// TIconGridLayout: columns and rows of the icon library's grid.
#include "dialogs/iconlib/icongridlayout.h"

#include <algorithm>

// Fits 22-pixel columns beside the scroll bar and gives the last one the leftover: 100 icons,
// width 300 and a bar of 16 make 12 columns, 9 rows and a last column of 42.
TIconGridLayout TIconGridLayout::of(int iconCount, int clientWidth, int scrollBarWidth)
{
    TIconGridLayout layout;
    if (iconCount <= 0 || clientWidth < SmallestWidth) {
        layout.lastColumnWidth = std::max(clientWidth - scrollBarWidth, 0);
        return layout;
    }
    int columns = (clientWidth - scrollBarWidth - SideRoom) / CellSize;
    // Adding one leaves a free cell after the last icon: 24 icons in 12 columns get 3 rows.
    const int rows = columns > 0 ? iconCount / columns + 1 : 1;
    if (iconCount < columns + 1)
        columns = iconCount + 1;
    layout.columns = std::max(columns, 1);
    layout.rows = std::max(rows, 1);
    layout.lastColumnWidth = clientWidth - scrollBarWidth - (layout.columns - 1) * CellSize;
    return layout;
}
