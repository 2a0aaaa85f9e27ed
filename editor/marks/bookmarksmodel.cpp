// TBookmarksModel: the bookmarks of the open document as the rows of the Bookmarks panel.
#include "editor/marks/bookmarksmodel.h"

#include <algorithm>

// Presents a bookmark list owned by someone else as editable rows and carries out the changes to
// it. The model keeps a bare pointer, so the list must outlive it or be replaced through setList
// first, and rows must be added or removed through the model for views to stay in step. Row
// numbers are checked in record, which the reading and editing methods share. Adding, renaming,
// removing and moving end in edited(), by which the owner learns of the change.
void TBookmarksModel::setList(std::vector<TBookmarkRecord> *list)
{
    beginResetModel();
    m_list = list;
    endResetModel();
}

const TBookmarkRecord *TBookmarksModel::record(int row) const
{
    if (!m_list || row < 0 || row >= int(m_list->size()))
        return nullptr;
    return &(*m_list)[size_t(row)];
}

int TBookmarksModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_list ? 0 : int(m_list->size());
}

QVariant TBookmarksModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1, which record answers with null, so no separate check is needed.
    const TBookmarkRecord *bookmark = record(index.row());
    if (!bookmark)
        return {};
    if (role == Qt::EditRole)
        return bookmark->Caption;
    if (role == Qt::DisplayRole)
        return QStringLiteral("%1 [%2]").arg(bookmark->Caption).arg(bookmark->ScrollPos());
    return {};
}

bool TBookmarksModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const QString name = value.toString();
    if (role != Qt::EditRole || !record(index.row()) || name.trimmed().isEmpty())
        return false;
    (*m_list)[size_t(index.row())].Caption = name.left(TBookmarkRecord::CaptionRoom);
    emit dataChanged(index, index);
    emit edited();
    return true;
}

Qt::ItemFlags TBookmarksModel::flags(const QModelIndex &index) const
{
    return QAbstractListModel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

QVariant TBookmarksModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("Name");
    return {};
}

int TBookmarksModel::append(int32_t itemId, const QString &name, int32_t itemKind, int32_t scrollPos)
{
    if (!m_list)
        return -1;
    TBookmarkRecord bookmark;
    bookmark.Kind = TBookmarkRecord::AddedByCommand;
    bookmark.ItemId = itemId;
    bookmark.Caption = name.left(TBookmarkRecord::CaptionRoom);
    bookmark.Values[2] = itemKind;
    bookmark.Values[5] = scrollPos;
    // The size before adding is the new record's row. beginInsertRows must come before push_back,
    // as Qt requires the announcement ahead of the change.
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_list->push_back(bookmark);
    endInsertRows();
    emit edited();
    return row;
}

int TBookmarksModel::removeRows(std::vector<int> rows)
{
    // A row given twice would otherwise delete a second record that moved into its place, and a
    // row outside the list would erase past its end.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::erase_if(rows, [this](int row) { return !record(row); });
    if (rows.empty())
        return -1;
    // The row is chosen in the old numbering and corrected at the end. With 5 rows and rows 1 and
    // 2 removed, focus is 3; two removed rows lie above it, so the answer is 1.
    const int focus = rowToFocusAfterDeleting(rowCount(), rows);
    // Goes from the highest row down, so that each removal leaves the numbers of the rows still to
    // be removed valid.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        beginRemoveRows({}, *row, *row);
        m_list->erase(m_list->begin() + *row);
        endRemoveRows();
    }
    emit edited();
    if (focus < 0)
        return -1;
    // The rows above it that went.
    return focus - int(std::count_if(rows.begin(), rows.end(), [focus](int row) { return row < focus; }));
}

int TBookmarksModel::moveRow(int row, int step)
{
    if (!record(row))
        return row;
    const int target = row + step;
    if (record(target)) {
        // The records change places while the row count stays, so the views need just a
        // dataChanged for both rows, the smaller row first.
        std::swap((*m_list)[size_t(row)], (*m_list)[size_t(target)]);
        emit dataChanged(index(std::min(row, target)), index(std::max(row, target)));
    }
    emit edited();
    return record(target) ? target : row;
}

int TBookmarksModel::rowToFocusAfterDeleting(int rowCount, const std::vector<int> &selectedRows)
{
    const auto selected
        = [&](int row) { return std::find(selectedRows.begin(), selectedRows.end(), row) != selectedRows.end(); };
    if (selectedRows.empty())
        return -1;
    // Looks downwards first, then from the end upwards. With 5 rows and rows 3 and 4 selected, the
    // first loop finds nothing and the second passes 4 and 3 and answers 2.
    for (int row = *std::min_element(selectedRows.begin(), selectedRows.end()); row < rowCount; ++row)
        if (!selected(row))
            return row;
    for (int row = rowCount - 1; row >= 0; --row)
        if (!selected(row))
            return row;
    return -1;
}

QString TBookmarksModel::nameFromShownText(const QString &text)
{
    // Cut before trimming, so the name can end up shorter than the room. Each CR LF counts as two
    // characters and becomes two blanks inside the name.
    QString name = text.left(TBookmarkRecord::CaptionRoom);
    name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name.trimmed();
}
