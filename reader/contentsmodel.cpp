// TContentsModel: the book's outline behind the contents tree.
#include "reader/contentsmodel.h"

#include "document/outlinenode.h"
#include "pagecontent/board/itemfont.h"
#include "platform/graphics/color.h"
#include "ui/outlineicons.h"

#include <QFontMetrics>
#include <QSize>
#include <algorithm>

namespace {

// Searches the siblings one by one, so the cost grows with their number. The node must have a
// parent; indexOf checks that first.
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

// The indexes handed out carry plain node pointers. The reset makes the views drop them, so none
// is used against the new outline.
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

// The root gives an invalid index, as Qt expects of the parent of top-level rows; parent() relies
// on this.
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

// The child's address is stored in the index, and nodeOf reads it back from there. Places outside
// the children give an invalid index.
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
    // By Qt's convention only the first column has children.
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
    const TOutlineItem &item = node->item;
    switch (role) {
    case Qt::DecorationRole:
        return m_icons.treeIcon(iconOf(*node));
    case Qt::FontRole:
        return itemFont(*node);
    case Qt::ForegroundRole:
        // A colour of 0 or NoItemFontColor returns nothing, so the view's own text colour is used.
        if (item.FontColor != 0 && item.FontColor != NoItemFontColor)
            return colorToQColor(TColor(item.FontColor));
        return {};
    case Qt::BackgroundRole:
        // A BackColor of 200 gives no row colour, 201 does.
        if (item.BackColor > MinimumBackColor)
            return colorToQColor(TColor(item.BackColor));
        return {};
    case Qt::SizeHintRole:
        // The width of -1 leaves only the height set. A text height of 12 gives 16 with the
        // padding and is raised to 18; a height of 20 gives 24.
        return QSize(-1,
            std::max(MinimumRowHeight,
                QFontMetrics(itemFont(*node)).boundingRect(QStringLiteral("Wy")).height() + RowPadding));
    default:
        return {};
    }
}

// dataChanged names only the top-level rows; layoutChanged then has the views lay out the deeper
// ones again, as row heights depend on the font.
void TContentsModel::setTreeFont(const QFont &font)
{
    m_treeFont = font;
    if (m_root && !m_root->children().empty())
        emit dataChanged(index(0, 0), index(int(m_root->children().size()) - 1, 0));
    emit layoutChanged();
}

void TContentsModel::setExpanded(const QModelIndex &index, bool expanded)
{
    TOutlineNode *node = nodeOf(index);
    if (!node)
        return;
    // The flag is set before the signal, because a view that asks for the icon again gets it
    // through iconOf, which reads the flag.
    node->item.Expanded = expanded ? 1 : 0;
    emit dataChanged(index, index, { Qt::DecorationRole });
}

QFont TContentsModel::itemFont(const TOutlineNode &node) const
{
    return ItemFont::of(node.item, m_treeFont, MaxItemFontSize);
}

int TContentsModel::iconOf(const TOutlineNode &node) const
{
    const TOutlineItem &item = node.item;
    // An expanded notebook with ImageIndex 3 shows image 11 if it has children; without children
    // it stays at 3.
    const bool open = item.Kind == ItemKind::Notebook && item.Expanded != 0 && !node.children().empty();
    return open ? item.ImageIndex + OpenIconShift : item.ImageIndex;
}

// Rows can be selected but not edited.
Qt::ItemFlags TContentsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
