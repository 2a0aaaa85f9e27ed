// TToolbarContent: one customizable toolbar as the customizer edits it, and which of its edits can act.
#include "dialogs/toolbarcontent.h"

namespace {

// Edits the ordered command list of one toolbar and reports the row to select afterwards. Each
// edit checks its row against the list first, so a missing selection (-1) is harmless: add then
// appends, while removeAt and move change nothing. toolbarEditButtons applies the same limits to
// tell which buttons can act.
bool validRow(const QStringList &items, int row)
{
    return row >= 0 && row < items.size();
}

} // namespace

bool TToolbarContent::canAdd(const QString &item) const
{
    return !item.isEmpty() && (item == Separator || !items.contains(item));
}

int TToolbarContent::add(const QString &item, int afterRow)
{
    if (!canAdd(item))
        return -1;
    const int row = validRow(items, afterRow) ? afterRow + 1 : int(items.size());
    items.insert(row, item);
    return row;
}

int TToolbarContent::removeAt(int row)
{
    if (!validRow(items, row))
        return -1;
    items.removeAt(row);
    // Removing the last of three rows returns 1, the new last row; removing the first returns 0.
    return items.isEmpty() ? -1 : std::min(row, int(items.size()) - 1);
}

int TToolbarContent::move(int row, int step)
{
    const int target = row + step;
    // At either end of the list the target is out of range and the item stays put.
    if (!validRow(items, row) || !validRow(items, target))
        return row;
    items.move(row, target);
    return target;
}

TToolbarEditButtons toolbarEditButtons(const TToolbarContent &toolbar, int selectedRow, const QString &selectedCommand)
{
    const bool rowSelected = validRow(toolbar.items, selectedRow);
    return { toolbar.canAdd(selectedCommand), rowSelected, rowSelected && selectedRow > 0,
        rowSelected && selectedRow + 1 < toolbar.items.size() };
}
