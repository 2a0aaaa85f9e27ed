// FillOutlineColumnsMenu: the "Outline Header Columns" submenu, rebuilt each time it opens.
#pragma once

class QHeaderView;
class QMenu;

// One checkable item for every column but the first, captioned with the column's title (its hint when the title
// is empty), checked while the column is shown, its data the column's index; choosing it shows or hides the column.
void FillOutlineColumnsMenu(QMenu &menu, QHeaderView &header);
