// TExplorerListModel: the files of one folder as the files explorer's list shows them: files only, of the chosen
// type, sorted by type, with thumbnails in the thumbnail view.
#pragma once

#include "editor/files/explorerfilter.h"

#include <QSortFilterProxyModel>

class QFileSystemModel;
class TExplorerThumbnails;

class TExplorerListModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    TExplorerListModel(const QString &filterText, QObject *parent = nullptr);

    QFileSystemModel &files() const { return *m_files; }
    TExplorerFilter &filter() { return m_filter; }

    // The folder listed; its index in this model is the list's root.
    void setFolder(const QString &folder);
    QString folder() const { return m_folder; }
    QModelIndex folderIndex() const;
    // Shows the files of another filter entry (-1: none).
    void chooseFilter(int entry);
    // Pictures of this size stand for picture files; 0 shows the files' own icons.
    void setThumbnailSize(int size);
    int thumbnailSize() const { return m_thumbnailSize; }
    TExplorerThumbnails &thumbnails() const { return *m_thumbnails; }

    QString filePath(const QModelIndex &index) const;
    // The names of the listed files, in list order.
    QStringList listedNames() const;

    QVariant data(const QModelIndex &index, int role) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    void thumbnailReady(const QString &fileName);

    QFileSystemModel *m_files;
    TExplorerThumbnails *m_thumbnails;
    TExplorerFilter m_filter;
    QString m_folder;
    int m_thumbnailSize = 0;
};
