// The files explorer's list of files.
#include "editor/files/explorerlistmodel.h"

#include "editor/files/explorerthumbnails.h"

#include <QDir>
#include <QFileSystemModel>

namespace {

// QFileSystemModel's column holding the file type.
constexpr int TypeColumn = 2;

} // namespace

// The file model and the thumbnails are made as children of this model, so they are deleted with
// it.
TExplorerListModel::TExplorerListModel(const QString &filterText, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_files(new QFileSystemModel(this))
    , m_thumbnails(new TExplorerThumbnails(this))
    , m_filter(filterText)
{
    m_files->setReadOnly(true);
    // Folders are let through here and taken out in filterAcceptsRow(), because the source model
    // must still hold the path down to the listed folder.
    m_files->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    setSourceModel(m_files);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    sort(TypeColumn);
    connect(m_thumbnails, &TExplorerThumbnails::ready, this, &TExplorerListModel::thumbnailReady);
}

void TExplorerListModel::setFolder(const QString &folder)
{
    // Cleaned the same way as the parent path in filterAcceptsRow(), where the two are compared as
    // text. It is set before the root path, so that rows are judged against the new folder.
    m_folder = QDir::cleanPath(folder);
    m_files->setRootPath(m_folder);
    // The proxy cannot know that its test depends on m_folder, so rows already judged have to be
    // tested again.
    invalidateFilter();
}

QModelIndex TExplorerListModel::folderIndex() const
{
    return mapFromSource(m_files->index(m_folder));
}

void TExplorerListModel::chooseFilter(int entry)
{
    m_filter.choose(entry);
    invalidateFilter();
}

void TExplorerListModel::setThumbnailSize(int size)
{
    if (size == m_thumbnailSize)
        return;
    m_thumbnailSize = size;
    m_thumbnails->clear();
    // An empty folder is skipped, as its last row would be -1 and give no valid index.
    if (rowCount(folderIndex()) > 0)
        emit dataChanged(
            index(0, 0, folderIndex()), index(rowCount(folderIndex()) - 1, 0, folderIndex()), { Qt::DecorationRole });
}

QString TExplorerListModel::filePath(const QModelIndex &index) const
{
    return m_files->filePath(mapToSource(index));
}

QStringList TExplorerListModel::listedNames() const
{
    QStringList names;
    const QModelIndex folder = folderIndex();
    for (int row = 0; row < rowCount(folder); ++row)
        names.append(index(row, 0, folder).data().toString());
    return names;
}

QVariant TExplorerListModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DecorationRole && index.column() == 0 && m_thumbnailSize > 0) {
        // Asking also starts the decoding; until the picture is there, the file's own icon is
        // returned below.
        const QIcon picture = m_thumbnails->thumbnail(filePath(index), m_thumbnailSize);
        if (!picture.isNull())
            return picture;
    }
    return QSortFilterProxyModel::data(index, role);
}

// Only the listed folder's entries are filtered: the folders above it stay, so that it keeps its place.
bool TExplorerListModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_folder.isEmpty() || QDir::cleanPath(m_files->filePath(sourceParent)) != m_folder)
        return true;
    const QModelIndex entry = m_files->index(sourceRow, 0, sourceParent);
    if (m_files->isDir(entry))
        return false;
    return m_filter.acceptsFile(m_files->fileName(entry));
}

void TExplorerListModel::thumbnailReady(const QString &fileName)
{
    // The index is invalid when the file has been filtered out meanwhile. Otherwise the change
    // signal makes the views ask data() again, which now finds the picture.
    const QModelIndex entry = mapFromSource(m_files->index(fileName));
    if (entry.isValid())
        emit dataChanged(entry, entry, { Qt::DecorationRole });
}
