// The files explorer's views: the folder tree, and the file list in its icon and details forms. Each keeps the
// items a drag starts with, and the tree refuses drops that would put folders into themselves.
#pragma once

#include <QListView>
#include <QTreeView>

class QFileSystemModel;

class TExplorerFolderTree : public QTreeView
{
    Q_OBJECT

public:
    TExplorerFolderTree(QFileSystemModel &folders, QWidget *parent = nullptr);

    // Whether a drop of the current drag is taken on the folder at this point of the viewport.
    bool dropAllowedAt(QPoint position) const;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QFileSystemModel &m_folders;
};

class TExplorerListView : public QListView
{
    Q_OBJECT

public:
    explicit TExplorerListView(QWidget *parent = nullptr);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

class TExplorerDetailsView : public QTreeView
{
    Q_OBJECT

public:
    explicit TExplorerDetailsView(QWidget *parent = nullptr);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

// The paths of the selected rows of an explorer view, kept as the items of the drag about to start.
void KeepDraggedItems(const QAbstractItemView &view);
