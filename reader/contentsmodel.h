// TContentsModel: the book's outline as the read-only model behind the contents tree.
#pragma once

#include <QAbstractItemModel>
#include <QFont>

class TOutlineIcons;
class TOutlineNode;

// One row per item, one column: the item's name with its icon, in the item's own font, colours and style. The
// model shows the outline of the book it is given and changes only the items' expanded flags; after the book is
// replaced, setRoot is called again.
class TContentsModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    TContentsModel(TOutlineIcons &icons, QObject *parent = nullptr);

    // The invisible node whose children are the top-level items; nothing for no book.
    void setRoot(TOutlineNode *root);

    // A notebook's "open" icon is this many places after its own.
    static constexpr int OpenIconShift = 8;
    // Item font sizes outside 1 .. MaxItemFontSize keep the tree's size.
    static constexpr int MaxItemFontSize = 99;
    static constexpr int MinimumRowHeight = 18;
    static constexpr int RowPadding = 4;
    // Row colours of items: a BackColor above this value.
    static constexpr uint32_t MinimumBackColor = 200;

    // The tree's font, on which each item's own font is built.
    void setTreeFont(const QFont &font);
    // The tree expanded or collapsed the node: it keeps the flag and may show another icon.
    void setExpanded(const QModelIndex &index, bool expanded);

    // The tree image a node shows: a notebook expanded with children shows its "open" icon.
    int iconOf(const TOutlineNode &node) const;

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
    QFont itemFont(const TOutlineNode &node) const;

    TOutlineIcons &m_icons;
    TOutlineNode *m_root = nullptr;
    QFont m_treeFont;
};
