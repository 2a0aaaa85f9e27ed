// The files explorer's views.
#include "editor/files/explorerviews.h"

#include "editor/files/explorerdrops.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMimeData>
#include <QUrl>

// Notes the paths of a drag before Qt starts it, so that the folder tree can judge the drop by
// them. All three views do this in startDrag(). The tree then tests the folder under the pointer
// on each move and once more at the drop, while the two file lists only give items away and take
// none.
void KeepDraggedItems(const QAbstractItemView &view)
{
    QStringList paths;
    // A view that selects whole rows has one index for each column; taking column 0 alone lists
    // each path once.
    for (const QModelIndex &index : view.selectionModel()->selectedIndexes())
        if (index.column() == 0)
            paths.append(index.data(QFileSystemModel::FilePathRole).toString());
    TExplorerDrag::start(paths);
}

TExplorerFolderTree::TExplorerFolderTree(QFileSystemModel &folders, QWidget *parent)
    : QTreeView(parent)
    , m_folders(folders)
{
    setObjectName(QStringLiteral("ctlTreeview"));
    setModel(&folders);
    // Hides everything but the name column.
    for (int column = 1; column < folders.columnCount(); ++column)
        hideColumn(column);
    setHeaderHidden(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setDropIndicatorShown(true);
}

bool TExplorerFolderTree::dropAllowedAt(QPoint position) const
{
    const QModelIndex target = indexAt(position);
    // A point on no folder is not refused here; the base class decides about it.
    return !target.isValid() || ExplorerDropAllowed(m_folders.filePath(target), TExplorerDrag::paths());
}

void TExplorerFolderTree::startDrag(Qt::DropActions supportedActions)
{
    // Has to come first, as the base call runs the whole drag and returns only when it is over.
    KeepDraggedItems(*this);
    QTreeView::startDrag(supportedActions);
}

void TExplorerFolderTree::dragMoveEvent(QDragMoveEvent *event)
{
    // The base class sets the event's answer itself, so the refusal must follow it or it would be
    // overwritten.
    QTreeView::dragMoveEvent(event);
    if (!dropAllowedAt(event->position().toPoint()))
        event->ignore();
}

void TExplorerFolderTree::dropEvent(QDropEvent *event)
{
    // Returning before the base class is what keeps the files from being copied.
    if (!dropAllowedAt(event->position().toPoint())) {
        event->ignore();
        return;
    }
    QTreeView::dropEvent(event);
}

TExplorerListView::TExplorerListView(QWidget *parent)
    : QListView(parent)
{
    setObjectName(QStringLiteral("ctlListView"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragDropMode(QAbstractItemView::DragOnly);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
}

void TExplorerListView::startDrag(Qt::DropActions supportedActions)
{
    KeepDraggedItems(*this);
    QListView::startDrag(supportedActions);
}

TExplorerDetailsView::TExplorerDetailsView(QWidget *parent)
    : QTreeView(parent)
{
    setObjectName(QStringLiteral("ctlDetailsView"));
    // Together with the next line this makes the tree look like a flat table, without branches to
    // open.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragDropMode(QAbstractItemView::DragOnly);
    // Clicks on the header do not sort, so the order stays the one the model gives.
    setSortingEnabled(false);
}

void TExplorerDetailsView::startDrag(Qt::DropActions supportedActions)
{
    KeepDraggedItems(*this);
    QTreeView::startDrag(supportedActions);
}
