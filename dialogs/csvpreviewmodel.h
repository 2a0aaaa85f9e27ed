// TCsvPreviewModel: the lines of a comma-separated file as the rows of the import dialog's preview grid.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// One row per line, one column per field up to the given count; each field shows its first 255 characters. The
// grid asks only for the rows it shows, so a file of a million lines previews as quickly as a short one.
class TCsvPreviewModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setLines(std::vector<QStringList> lines, int columns);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // "Column " followed by the 1-based column number.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<QStringList> m_lines;
    int m_columns = 0;
};
