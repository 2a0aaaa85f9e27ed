// TBookmarksModel: the bookmarks of the open document as the rows of the Bookmarks panel.
#pragma once

#include "document/bookmarkrecord.h"

#include <QAbstractListModel>

#include <vector>

// Rows are the document's bookmark records in their order; a row shows its name followed by " [scroll position]"
// and edits the name alone. Every change to the list is told by edited().
class TBookmarksModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // The list the rows show (the open document's); null for none.
    void setList(std::vector<TBookmarkRecord> *list);
    const TBookmarkRecord *record(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A name that is blank after trimming is refused; otherwise the name as typed, cut to the record's room.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Appends a bookmark added by the user; the new row.
    int append(int32_t itemId, const QString &name, int32_t itemKind, int32_t scrollPos);
    // Removes the rows; the row to focus afterwards (in the rows that remain), or -1.
    int removeRows(std::vector<int> rows);
    // Swaps the row with its neighbour one step up (-1) or down (1); the row's new place.
    int moveRow(int row, int step);

    // The row to focus once the selected rows are gone, as a row of the list before deleting: the first row below
    // the first selected one that is not selected, else the lowest one that is not; -1 when none stays.
    static int rowToFocusAfterDeleting(int rowCount, const std::vector<int> &selectedRows);
    // A bookmark's name from the text a note shows: its first 80 characters, line breaks as blanks, trimmed.
    static QString nameFromShownText(const QString &text);

signals:
    void edited();

private:
    std::vector<TBookmarkRecord> *m_list = nullptr;
};
