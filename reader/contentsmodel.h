// TContentsModel: the book's outline as the read-only model behind the contents tree.
#pragma once

#include <QAbstractItemModel>

class TOutlineIcons;
class TOutlineNode;

// One row per item, one column: the item's name with its icon. The model shows the outline of the book it
// is given and never changes it; after the book is replaced, setRoot is called again.
class TContentsModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    TContentsModel(TOutlineIcons &icons, QObject *parent = nullptr);

    // The invisible node whose children are the top-level items; nothing for no book.
    void setRoot(TOutlineNode *root);

    TOutlineNode *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOf(const TOutlineNode *node) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const TOutlineNode *parentNodeOf(const QModelIndex &parent) const;

    TOutlineIcons &m_icons;
    TOutlineNode *m_root = nullptr;
};
