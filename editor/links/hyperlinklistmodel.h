// THyperlinkListModel: the rows of the Hyperlinks panel; their texts and pictures are looked up when shown.
#pragma once

#include "editor/links/hyperlinkrows.h"

#include <QAbstractListModel>
#include <QImage>

// One column, "URL". A row of an internal link reads its item's name at each paint, so a renamed or deleted item
// shows at the next repaint.
class THyperlinkListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    THyperlinkListModel(TItemLookup findItem, std::function<QImage(int picture)> picture, QObject *parent = nullptr);

    void setRows(std::vector<THyperlinkRow> rows);
    const std::vector<THyperlinkRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<THyperlinkRow> m_rows;
    TItemLookup m_findItem;
    std::function<QImage(int)> m_picture;
};
