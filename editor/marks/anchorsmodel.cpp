// TAnchorsModel: the anchors of the shown note as the rows of the Anchors panel.
#include "editor/marks/anchorsmodel.h"

// Holds the anchor rows as a flat list with one column and passes edits on to the owner's renamer.
// setRows swaps the whole list inside a model reset, so views drop their old indexes.
TAnchorsModel::TAnchorsModel(Renamer renamer, QObject *parent)
    : QAbstractListModel(parent)
    , m_renamer(std::move(renamer))
{
}

void TAnchorsModel::setRows(std::vector<AnchorRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int TAnchorsModel::rowCount(const QModelIndex &parent) const
{
    // Rows of a flat list have no children, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TAnchorsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_rows[size_t(index.row())].name;
    return {};
}

bool TAnchorsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= int(m_rows.size()))
        return false;
    // This reference is held across the renamer's call, so the renamer must not call setRows.
    AnchorRow &row = m_rows[size_t(index.row())];
    const std::optional<QString> name = m_renamer(row.name, value.toString());
    if (!name)
        return false;
    // The row keeps at most MaxRowName characters of the name the renamer answered.
    row.name = name->left(TNoteAnchors::MaxRowName);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags TAnchorsModel::flags(const QModelIndex &index) const
{
    // The base class flags do not include editing, without which views open no editor.
    return QAbstractListModel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

QVariant TAnchorsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("Name");
    return {};
}
