// TRecentFilesModel: the rows of the recent-files panel: name, date and size of each listed file, sortable by any
// of the three, the window's own file in bold.
#pragma once

#include "editor/window/recentfilerows.h"

#include <QAbstractTableModel>
#include <vector>

class TRecentFilesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NameColumn, CreatedColumn, SizeColumn, ColumnCount };

    explicit TRecentFilesModel(QObject *parent = nullptr);

    // The rows as the window made them, sorted as the list is; openFileName is the window's file (drawn bold).
    void setRows(std::vector<TRecentFileRow> rows, const QString &openFileName);
    const std::vector<TRecentFileRow> &rows() const { return m_rows; }
    // The row of the window's own file; -1 when it is not listed.
    int currentRow() const;

    // A click on a column header: that column sorts up; the sort column again reverses the direction.
    void headerClicked(int column);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The cell texts: the file name without folder and extension, the last-write time, the short size text.
    static QString NameText(const TRecentFileRow &row);
    static QString CreatedText(const TRecentFileRow &row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void sortRows();

    std::vector<TRecentFileRow> m_rows;
    QString m_openFileName;
    int m_sortColumn = NameColumn;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
