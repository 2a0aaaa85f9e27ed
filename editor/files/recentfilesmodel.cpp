// The rows of the recent-files panel.
#include "editor/files/recentfilesmodel.h"

#include "core/utils/numbertext.h"

#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <algorithm>

namespace {

// Holds the recent-files rows in the order of one sort column and direction, which stay in force
// when new rows arrive. setRows replaces everything within a model reset, while sort reorders
// within a layout change and moves the persistent indexes along. Both use sortRows and this
// comparison: by last-write time, by size, or else by file name without folder and case.
bool lessThan(const TRecentFileRow &a, const TRecentFileRow &b, int column)
{
    switch (column) {
    case TRecentFilesModel::CreatedColumn:
        return a.modified < b.modified;
    case TRecentFilesModel::SizeColumn:
        return a.size < b.size;
    default:
        return QString::compare(QFileInfo(a.fileName).fileName(), QFileInfo(b.fileName).fileName(), Qt::CaseInsensitive)
            < 0;
    }
}

} // namespace

TRecentFilesModel::TRecentFilesModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void TRecentFilesModel::setRows(std::vector<TRecentFileRow> rows, const QString &openFileName)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_openFileName = openFileName;
    // Sorted before the reset ends, so the views read the rows in their final order. A reset drops
    // persistent indexes, so none need moving as in sort.
    sortRows();
    endResetModel();
}

int TRecentFilesModel::currentRow() const
{
    for (size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].current)
            return int(row);
    return -1;
}

// Sorted by name, a click on "Size" sorts sizes up, a second click down, a third up again.
void TRecentFilesModel::headerClicked(int column)
{
    if (column == m_sortColumn)
        sort(column, m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    else
        sort(column, Qt::AscendingOrder);
}

void TRecentFilesModel::sort(int column, Qt::SortOrder order)
{
    // A column out of range, such as the -1 Qt uses for "no sorting", leaves the order as it is.
    if (column < 0 || column >= ColumnCount)
        return;
    // Must come before persistentIndexList is read: in answer to this signal, selection models
    // store what they have to keep as persistent indexes.
    emit layoutAboutToBeChanged();
    // The selection follows its files to their new rows.
    const QModelIndexList kept = persistentIndexList();
    // Names are noted before sorting, while the row numbers still fit. The lookup afterwards stops
    // at the first match, so it relies on a file being listed once.
    QStringList keptFiles;
    for (const QModelIndex &index : kept)
        keptFiles.append(m_rows[size_t(index.row())].fileName);
    m_sortColumn = column;
    m_sortOrder = order;
    sortRows();
    for (qsizetype at = 0; at < kept.size(); ++at) {
        const auto found = std::find_if(
            m_rows.begin(), m_rows.end(), [&](const TRecentFileRow &row) { return row.fileName == keptFiles[at]; });
        // A file that moves from row 4 to row 1 has its index (4, 2) changed to (1, 2).
        changePersistentIndex(kept[at], index(int(found - m_rows.begin()), kept[at].column()));
    }
    emit layoutChanged();
}

void TRecentFilesModel::sortRows()
{
    // Sorting down swaps the arguments instead of negating the result, so equal rows count as
    // equal both ways. Two files of 500 bytes keep their order in either direction.
    std::stable_sort(m_rows.begin(), m_rows.end(), [this](const TRecentFileRow &a, const TRecentFileRow &b) {
        return m_sortOrder == Qt::AscendingOrder ? lessThan(a, b, m_sortColumn) : lessThan(b, a, m_sortColumn);
    });
}

QString TRecentFilesModel::NameText(const TRecentFileRow &row)
{
    // Only the last extension goes: "map.v2.txt" becomes "map.v2".
    return QFileInfo(row.fileName).completeBaseName();
}

QString TRecentFilesModel::CreatedText(const TRecentFileRow &row)
{
    // A time at or before the 1970 epoch counts as unknown and leaves the cell empty.
    if (!row.modified.isValid() || row.modified.toMSecsSinceEpoch() <= 0)
        return {};
    return QLocale().toString(row.modified, QLocale::ShortFormat);
}

int TRecentFilesModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TRecentFilesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TRecentFilesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TRecentFileRow &row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == NameColumn)
            return NameText(row);
        if (index.column() == CreatedColumn)
            return CreatedText(row);
        return ShortByteSizeText(row.size);
    case Qt::ToolTipRole:
        return row.fileName;
    case Qt::FontRole: {
        QFont font;
        // Bold follows an exact comparison of names, whereas currentRow goes by the row's own
        // flag.
        font.setBold(row.fileName == m_openFileName);
        return font;
    }
    case Qt::TextAlignmentRole:
        return index.column() == SizeColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant TRecentFilesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole && section == SizeColumn)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    static const char *const Captions[] = { "Name", "Created On", "Size" };
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(Captions[section]) : QVariant();
}
