// TOutlineModel: the outline of a document as a tree model of eight columns, drawn the way the outline shows items.
#pragma once

#include "document/outlinedocument.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QHash>
#include <functional>
#include <memory>

class TOutlineIcons;

// Columns of the outline, in their order.
namespace OutlineColumn {
enum : int { Name, CreatedOn, Size, CustomDate, Author, Keywords, FlagMarker, Comments, Count };
} // namespace OutlineColumn

// Roles beyond Qt's: what the item delegate draws besides the text.
namespace OutlineRole {
enum : int {
    // "(n)" after a notebook's name: its number of direct children.
    StaticText = Qt::UserRole + 1,
    // The flag picture beside the icon (a QIcon), while flags are shown next to the names.
    FlagIcon,
    // True for an item with a password: the lock mark is drawn over its icon.
    Locked,
    // The row's height: the larger of 18 and the height of "Wy" in the row's font plus 4.
    RowHeight,
};
} // namespace OutlineRole

// The model keeps no item state of its own: every value comes from the node's TOutlineItem. Nodes are addressed
// by their TOutlineNode pointer. Structural changes of the document go through resetDocument().
class TOutlineModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    TOutlineModel(TOutlineIcons &icons, QObject *parent = nullptr);

    // Shows document (not owned; nullptr shows nothing).
    void resetDocument(TOutlineDocument *document);
    TOutlineDocument *document() const { return m_document; }

    TOutlineNode *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOf(const TOutlineNode *node, int column = 0) const;

    // The outline's own font and colours (the document's outline font record).
    void setTreeFont(const QFont &font, uint32_t fontColor);
    const QFont &treeFont() const { return m_treeFont; }

    // "ShowOutlineItemNumber": names are preceded by their place among their siblings.
    void setShowItemNumbers(bool shown);
    bool showItemNumbers() const { return m_showItemNumbers; }
    void setShowIcons(bool shown);
    void setShowFlags(bool shown);
    // The node whose name is edited in place shows its name without a number.
    void setEditedNode(const TOutlineNode *node);
    // The tree's expanded state: an expanded notebook shows its opened icon.
    void setExpanded(const QModelIndex &index, bool expanded);

    // The name of the flag marker with the id; empty for 0 or an unknown id.
    QString FlagName(int32_t flagId) const;
    // The flag picture of an item's marker: the "None" picture for 0 or an unknown id.
    int FlagImageIndex(int32_t flagId) const;
    // The icon the outline shows for the item: the opened form for an expanded notebook with children.
    int iconIndexOf(const TOutlineNode &node) const;

    // Incremental search: the first node from `from` on (in outline order, wrapping round; after it unless
    // includeFrom) whose name and the typed text agree, without regard to case, over the shorter of the two.
    TOutlineNode *findIncremental(const QString &typed, const TOutlineNode *from, bool includeFrom) const;

    // Structural changes, told to the views as they happen so that expanded states and the selection stay.
    // parent nullptr means the top level.
    TOutlineNode *insertNode(TOutlineNode *parent, size_t row, std::unique_ptr<TOutlineNode> node);
    std::unique_ptr<TOutlineNode> takeNode(TOutlineNode *node);
    // Moves the node with its subtree to row among newParent's children, counted before the move.
    void moveNode(TOutlineNode *node, TOutlineNode *newParent, size_t row);
    // Runs reorder, which may change the order of any children but adds or removes none.
    void reorderNodes(const std::function<void()> &reorder);
    TOutlineNode &parentOrRoot(TOutlineNode *parent) const { return parent ? *parent : m_document->root(); }

    // Tells the views that the node's row is to be drawn anew.
    void nodeChanged(const TOutlineNode *node);
    void allNodesChanged();

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A name typed in place is not taken here: it is handed on, and the outline's editing decides.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;

    // Whether the node's row is higher or lower than a row in the tree's font: its item has a font of its own.
    bool hasOwnRowHeight(const TOutlineNode &node) const;
    // Whether any row of the outline is.
    bool anyOwnRowHeight() const;

signals:
    void nameTyped(TOutlineNode *node, const QString &text);

private:
    const TOutlineNode &parentNodeOf(const QModelIndex &index) const;
    QString columnText(const TOutlineNode &node, int column) const;
    QString nameText(const TOutlineNode &node) const;
    QVariant fontOf(const TOutlineItem &item) const;
    QVariant foregroundOf(const TOutlineItem &item) const;
    int rowHeightOf(const TOutlineItem &item) const;
    int treeRowHeight() const;
    int rowHeightOfFont(const QFont &font) const;

    TOutlineIcons &m_icons;
    TOutlineDocument *m_document = nullptr;
    QFont m_treeFont;
    uint32_t m_treeFontColor = 0;
    bool m_showItemNumbers = true;
    bool m_showIcons = true;
    bool m_showFlags = true;
    const TOutlineNode *m_editedNode = nullptr;
    // Row heights by font: the tree asks for every row's height whenever it lays its rows out, and measuring a
    // font each time made opening a large outline take seconds.
    mutable int m_treeRowHeight = -1;
    mutable QHash<QString, int> m_rowHeightsByFont;
};
