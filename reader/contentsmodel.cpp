// TContentsModel: the book's outline behind the contents tree.
#include "reader/contentsmodel.h"

#include "editor/document/outlinenode.h"
#include "ui/outlineicons.h"

#include <algorithm>

namespace {

int rowOf(const TOutlineNode *node)
{
    const auto &siblings = node->parent()->children();
    const auto found
        = std::find_if(siblings.begin(), siblings.end(), [node](const auto &sibling) { return sibling.get() == node; });
    return int(found - siblings.begin());
}

} // namespace

TContentsModel::TContentsModel(TOutlineIcons &icons, QObject *parent)
    : QAbstractItemModel(parent)
    , m_icons(icons)
{
}

void TContentsModel::setRoot(TOutlineNode *root)
{
    beginResetModel();
    m_root = root;
    endResetModel();
}

TOutlineNode *TContentsModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<TOutlineNode *>(index.internalPointer()) : nullptr;
}

QModelIndex TContentsModel::indexOf(const TOutlineNode *node) const
{
    if (!node || !m_root || node == m_root || !node->parent())
        return {};
    return createIndex(rowOf(node), 0, const_cast<TOutlineNode *>(node));
}

const TOutlineNode *TContentsModel::parentNodeOf(const QModelIndex &parent) const
{
    return parent.isValid() ? nodeOf(parent) : m_root;
}

QModelIndex TContentsModel::index(int row, int column, const QModelIndex &parent) const
{
    const TOutlineNode *parentNode = parentNodeOf(parent);
    if (!parentNode || column != 0 || row < 0 || row >= int(parentNode->children().size()))
        return {};
    return createIndex(row, 0, parentNode->children()[row].get());
}

QModelIndex TContentsModel::parent(const QModelIndex &child) const
{
    const TOutlineNode *node = nodeOf(child);
    return node ? indexOf(node->parent()) : QModelIndex();
}

int TContentsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const TOutlineNode *parentNode = parentNodeOf(parent);
    return parentNode ? int(parentNode->children().size()) : 0;
}

int TContentsModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TContentsModel::data(const QModelIndex &index, int role) const
{
    const TOutlineNode *node = nodeOf(index);
    if (!node)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return node->item.Name;
    if (role == Qt::DecorationRole)
        return m_icons.treeIcon(node->item.ImageIndex);
    return {};
}

Qt::ItemFlags TContentsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
