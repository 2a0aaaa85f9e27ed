// FillOutlineColumnsMenu: the "Outline Header Columns" submenu, rebuilt each time it opens.
#include "editor/outline/outlinecolumnsmenu.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>

namespace {

// Fills a menu with checkable entries that show or hide header columns, starting at column 1 so
// that the first cannot be hidden from here. The menu is cleared first, so refilling it does not
// double the entries. Check marks are read from the header while filling.
QString columnCaption(const QAbstractItemModel &model, int column)
{
    const QString title = model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return title.isEmpty() ? model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString() : title;
}

} // namespace

void FillOutlineColumnsMenu(QMenu &menu, QHeaderView &header)
{
    menu.clear();
    const QAbstractItemModel *model = header.model();
    if (!model)
        return;
    for (int column = 1; column < header.count(); ++column) {
        QAction *item = menu.addAction(columnCaption(*model, column));
        item->setCheckable(true);
        item->setChecked(!header.isSectionHidden(column));
        item->setData(column);
        // The captured column is a logical index, so an entry still reaches its own column after
        // the user has dragged the columns into another order.
        QObject::connect(item, &QAction::triggered, &header, [column, headerView = QPointer(&header)](bool shown) {
            if (headerView)
                headerView->setSectionHidden(column, !shown);
        });
    }
}
