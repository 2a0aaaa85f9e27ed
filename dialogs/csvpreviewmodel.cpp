// TCsvPreviewModel: fields of the file's lines, cut for the preview.
#include "dialogs/csvpreviewmodel.h"

#include "dialogs/csvimport.h"

// Keeps a file's split lines and cuts each field only when the grid asks for it. setLines swaps
// the lines and the column count within one model reset, so an attached view never combines the
// new rows with the old columns.
void TCsvPreviewModel::setLines(std::vector<QStringList> lines, int columns)
{
    beginResetModel();
    m_lines = std::move(lines);
    m_columns = columns;
    endResetModel();
}

int TCsvPreviewModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : int(m_lines.size());
}

int TCsvPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant TCsvPreviewModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || size_t(index.row()) >= m_lines.size())
        return {};
    // Lines may be shorter than the widest one: value() gives an empty string for column 3 of a
    // two-field line, where at() would be out of range.
    return m_lines[size_t(index.row())].value(index.column()).left(CsvImport::PreviewFieldLength);
}

QVariant TCsvPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return QStringLiteral("Column %1").arg(section + 1);
    return section + 1;
}
