// The outline model: texts, fonts, colours and pictures of the outline's rows, read from the item records.
#include "editor/outline/outlinemodel.h"

#include "core/utils/numbertext.h"
#include "document/outlineclipboard.h"
#include "editor/outline/outlinefont.h"
#include "platform/delphi/formatdatetime.h"
#include "platform/graphics/color.h"
#include "ui/incrementalmatch.h"
#include "ui/outlineicons.h"

#include <QFontMetrics>
#include <algorithm>

namespace {

// Presents the document's node tree to Qt's views, computing each text, font, colour and picture
// from the item records on request. An index carries its node's pointer, and the root node stands
// for Qt's invalid index. Structural changes go through insertNode(), takeNode(), moveNode() and
// reorderNodes(), which tell the views before and after touching the tree. A typed name is not
// stored here but passed on by a signal. Row heights are cached, because views ask for them very
// often.
const char *const ColumnTitles[OutlineColumn::Count]
    = { "Name", "Created on", "Size", "Custom Date", "Author", "Keywords", "Flag Marker", "Comments" };

// Row colours up to this value are no colour (0 means none; small values are left from old files).
constexpr uint32_t LargestNoRowColor = 200;
// The range of item sizes that fontOf() accepts; outside it the tree font's size is used.
constexpr int SmallestItemFontSize = 5;
constexpr int LargestItemFontSize = 99;
constexpr int LeastRowHeight = 18;
constexpr int RowTextPadding = 4;

// Zero or a negative value counts as no date and leaves the cell empty.
QString dateText(double value)
{
    return value > 0 ? Delphi::FormatDateTime(QStringLiteral("c"), value) : QString();
}

} // namespace

TOutlineModel::TOutlineModel(TOutlineIcons &icons, QObject *parent)
    : QAbstractItemModel(parent)
    , m_icons(icons)
{
}

// The reset makes views drop every index they hold, which would otherwise point at nodes of the
// previous document. The edited node belongs to that document too, so it is forgotten.
void TOutlineModel::resetDocument(TOutlineDocument *document)
{
    beginResetModel();
    m_document = document;
    m_editedNode = nullptr;
    endResetModel();
}

TOutlineNode *TOutlineModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<TOutlineNode *>(index.internalPointer()) : nullptr;
}

QModelIndex TOutlineModel::indexOf(const TOutlineNode *node, int column) const
{
    // The root has no row of its own; Qt expects the invisible top of a tree to be the invalid
    // index.
    if (!node || !m_document || node == &m_document->root())
        return QModelIndex();
    return createIndex(int(node->row()), column, const_cast<TOutlineNode *>(node));
}

// For an invalid index this reads the document, so callers must have checked that there is one, as
// index() and rowCount() do.
const TOutlineNode &TOutlineModel::parentNodeOf(const QModelIndex &index) const
{
    return index.isValid() ? *nodeOf(index) : m_document->root();
}

void TOutlineModel::setTreeFont(const QFont &font, uint32_t fontColor)
{
    m_treeFont = font;
    m_treeFontColor = fontColor;
    // A negative height marks the cached value as out of date; treeRowHeight() measures again when
    // next asked.
    m_treeRowHeight = -1;
    allNodesChanged();
}

void TOutlineModel::setShowItemNumbers(bool shown)
{
    m_showItemNumbers = shown;
    allNodesChanged();
}

void TOutlineModel::setShowIcons(bool shown)
{
    m_showIcons = shown;
    allNodesChanged();
}

void TOutlineModel::setShowFlags(bool shown)
{
    m_showFlags = shown;
    allNodesChanged();
}

// Both rows are redrawn, because nameText() leaves the item number off the edited node: the old
// one gets its number back and the new one loses it. Either may be null.
void TOutlineModel::setEditedNode(const TOutlineNode *node)
{
    const TOutlineNode *before = m_editedNode;
    m_editedNode = node;
    nodeChanged(before);
    nodeChanged(node);
}

void TOutlineModel::setExpanded(const QModelIndex &index, bool expanded)
{
    if (TOutlineNode *node = nodeOf(index)) {
        node->item.Expanded = expanded ? 1 : 0;
        // An expanded notebook may have a different icon, so the row has to be drawn again.
        nodeChanged(node);
    }
}

QString TOutlineModel::FlagName(int32_t flagId) const
{
    const TvFlags *marker = m_document ? FindFlagMarker(m_document->FlagMarkers, flagId) : nullptr;
    return marker ? marker->Name : QString();
}

int TOutlineModel::FlagImageIndex(int32_t flagId) const
{
    const TvFlags *marker = m_document ? FindFlagMarker(m_document->FlagMarkers, flagId) : nullptr;
    return marker ? marker->ImageIndex : FlagIcon::None;
}

// The opened picture is used only for an expanded notebook that has children and whose icon lies
// in the notebook range. Other icons have no opened form at that offset and are returned as they
// are.
int TOutlineModel::iconIndexOf(const TOutlineNode &node) const
{
    const TOutlineItem &item = node.item;
    const bool opened = item.Kind == ItemKind::Notebook && item.Expanded && !node.children().empty()
        && item.ImageIndex >= OutlineIcon::FirstNotebook && item.ImageIndex <= OutlineIcon::LastNotebook;
    return opened ? item.ImageIndex + OutlineIcon::OpenedNotebookOffset : item.ImageIndex;
}

// Searches the whole tree in outline order, collapsed branches included, starting at or just after
// the given node and wrapping round at the end. Returns null when nothing matches, nothing was
// typed or there is no document.
TOutlineNode *TOutlineModel::findIncremental(const QString &typed, const TOutlineNode *from, bool includeFrom) const
{
    if (!m_document || typed.isEmpty())
        return nullptr;
    std::vector<TOutlineNode *> nodes;
    m_document->root().forEachDescendant([&](TOutlineNode &node, int32_t) { nodes.push_back(&node); });
    const auto start = std::find(nodes.begin(), nodes.end(), from);
    size_t first = 0;
    if (start != nodes.end())
        first = size_t(start - nodes.begin()) + (includeFrom ? 0 : 1);
    // With 5 nodes, from at position 3 and includeFrom false, first is 4 and the order is 4, 0, 1,
    // 2, 3, so from itself is tried last. If from is the last node, first is 5 and the remainder
    // brings it to 0. In an empty outline the loop does not run, so there is no division by zero.
    for (size_t step = 0; step < nodes.size(); ++step) {
        TOutlineNode *node = nodes[(first + step) % nodes.size()];
        if (IncrementalMatch::matches(typed, node->item.Name))
            return node;
    }
    return nullptr;
}

TOutlineNode *TOutlineModel::insertNode(TOutlineNode *parent, size_t row, std::unique_ptr<TOutlineNode> node)
{
    TOutlineNode &owner = parentOrRoot(parent);
    // A row past the end appends; beginInsertRows() must be given the row really used.
    row = std::min(row, owner.children().size());
    beginInsertRows(indexOf(&owner), int(row), int(row));
    TOutlineNode *inserted = owner.insertChild(row, std::move(node));
    endInsertRows();
    return inserted;
}

// Takes the node out with its whole subtree and hands ownership to the caller; dropping the result
// deletes the branch.
std::unique_ptr<TOutlineNode> TOutlineModel::takeNode(TOutlineNode *node)
{
    // A name being edited in the taken branch goes with it: nothing may point at its node afterwards.
    if (m_editedNode && m_editedNode->isInside(node))
        m_editedNode = nullptr;
    const int row = int(node->row());
    // The row and parent must be read while the node is still in the tree.
    beginRemoveRows(indexOf(node->parent()), row, row);
    std::unique_ptr<TOutlineNode> taken = node->parent()->takeChild(size_t(row));
    endRemoveRows();
    return taken;
}

// The row is counted among the target's children as they stand before the move, which is also how
// beginMoveRows() counts.
void TOutlineModel::moveNode(TOutlineNode *node, TOutlineNode *newParent, size_t row)
{
    TOutlineNode &target = parentOrRoot(newParent);
    TOutlineNode *oldParent = node->parent();
    const size_t oldRow = node->row();
    row = std::min(row, target.children().size());
    // Both the node's own row and the one after it mean the same place, and beginMoveRows()
    // refuses them.
    if (&target == oldParent && (row == oldRow || row == oldRow + 1))
        return; // already there
    if (!beginMoveRows(indexOf(oldParent), int(oldRow), int(oldRow), indexOf(&target), int(row)))
        return; // a node cannot go below itself
    std::unique_ptr<TOutlineNode> moved = oldParent->takeChild(oldRow);
    // Taking the node out shifts its later siblings up by one. In A, B, C, moving A from row 0 to
    // row 2 inserts at 1 and gives B, A, C.
    target.insertChild(&target == oldParent && row > oldRow ? row - 1 : row, std::move(moved));
    endMoveRows();
}

// The callback may change the order of nodes but must not delete any: the saved indexes are read
// again through their node pointers afterwards. This is what lets selection, focus and expanded
// rows follow their nodes to the new places.
void TOutlineModel::reorderNodes(const std::function<void()> &reorder)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    reorder();
    QModelIndexList after;
    after.reserve(before.size());
    // The pointer in the old index still names the right node, while its row may be stale, so
    // indexOf() works out the row anew.
    for (const QModelIndex &index : before)
        after.push_back(indexOf(nodeOf(index), index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TOutlineModel::nodeChanged(const TOutlineNode *node)
{
    // Covers the row from its first to its last column, since one record feeds them all.
    if (node && m_document)
        emit dataChanged(indexOf(node, 0), indexOf(node, OutlineColumn::Count - 1));
}

void TOutlineModel::allNodesChanged()
{
    emit layoutChanged();
}

QModelIndex TOutlineModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!m_document || row < 0 || column < 0 || column >= OutlineColumn::Count)
        return QModelIndex();
    const auto &children = parentNodeOf(parent).children();
    if (size_t(row) >= children.size())
        return QModelIndex();
    // The child's address goes into the index; nodeOf() gets the node back from it.
    return createIndex(row, column, children[row].get());
}

QModelIndex TOutlineModel::parent(const QModelIndex &child) const
{
    const TOutlineNode *node = nodeOf(child);
    // For a top-level node the parent is the root, which indexOf() turns into the invalid index.
    return node ? indexOf(node->parent()) : QModelIndex();
}

int TOutlineModel::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention only cells of the first column have children.
    if (!m_document || parent.column() > 0)
        return 0;
    return int(parentNodeOf(parent).children().size());
}

int TOutlineModel::columnCount(const QModelIndex &) const
{
    return OutlineColumn::Count;
}

QString TOutlineModel::nameText(const TOutlineNode &node) const
{
    // While a name is edited its number is hidden, so the text under the editor matches what is
    // being typed.
    if (!m_showItemNumbers || &node == m_editedNode)
        return node.item.Name;
    // Numbers start at 1 within each parent: the node in row 2 shows "3. " before its name. The
    // name is filled in last, so a "%1" inside it stays as it is.
    return QStringLiteral("%1. %2").arg(int(node.row()) + 1).arg(node.item.Name);
}

QString TOutlineModel::columnText(const TOutlineNode &node, int column) const
{
    const TOutlineItem &item = node.item;
    switch (column) {
    case OutlineColumn::Name:
        return nameText(node);
    case OutlineColumn::CreatedOn:
        return dateText(item.Created);
    case OutlineColumn::Size:
        // Counts the item's own content only, not that of its children.
        return ByteSizeText(item.ContentStream.size());
    case OutlineColumn::CustomDate:
        return dateText(item.CustomDate);
    case OutlineColumn::Author:
        return item.Author;
    case OutlineColumn::Keywords:
        return item.Keywords;
    case OutlineColumn::FlagMarker:
        return FlagName(item.FlagId);
    case OutlineColumn::Comments:
        return item.Comments;
    default:
        return QString();
    }
}

QVariant TOutlineModel::fontOf(const TOutlineItem &item) const
{
    QFont font = m_treeFont;
    // Without a size of its own the item uses the tree font whole; its family and styles are
    // ignored.
    if (item.FontSize <= 0)
        return font;
    if (!item.FontName.isEmpty() && item.FontName != m_treeFont.family())
        font.setFamily(item.FontName);
    // Only the size is dropped when out of range: an item of size 3 in a 10 point tree stays at 10
    // points but keeps its own family and styles.
    if (item.FontSize != m_treeFont.pointSize() && item.FontSize >= SmallestItemFontSize
        && item.FontSize <= LargestItemFontSize)
        font.setPointSize(item.FontSize);
    setFontStyles(font, item.Bold, item.Italic, item.Underline, item.StrikeOut);
    return font;
}

QVariant TOutlineModel::foregroundOf(const TOutlineItem &item) const
{
    // An empty value lets the view choose its normal text colour.
    if (item.FontColor == m_treeFontColor || item.FontColor == NoItemFontColor)
        return QVariant();
    return colorToQColor(item.FontColor);
}

// Items without a size take the cached tree height, which spares building a font for each ordinary
// row.
int TOutlineModel::rowHeightOf(const TOutlineItem &item) const
{
    if (item.FontSize > 0)
        return rowHeightOfFont(fontOf(item).value<QFont>());
    return treeRowHeight();
}

int TOutlineModel::treeRowHeight() const
{
    if (m_treeRowHeight < 0)
        m_treeRowHeight = rowHeightOfFont(m_treeFont);
    return m_treeRowHeight;
}

bool TOutlineModel::hasOwnRowHeight(const TOutlineNode &node) const
{
    // A size of its own is not enough: a slightly different font can still give the same height as
    // the tree font.
    return node.item.FontSize > 0 && rowHeightOf(node.item) != treeRowHeight();
}

bool TOutlineModel::anyOwnRowHeight() const
{
    bool found = false;
    // The walk visits every node, but once one is found the remaining ones are no longer measured.
    if (m_document)
        m_document->root().forEachDescendant(
            [&](const TOutlineNode &node, int32_t) { found = found || hasOwnRowHeight(node); });
    return found;
}

// Measured once for each distinct font and kept under the font's key, as many items share few
// fonts.
int TOutlineModel::rowHeightOfFont(const QFont &font) const
{
    const QString key = font.key();
    const auto known = m_rowHeightsByFont.constFind(key);
    if (known != m_rowHeightsByFont.constEnd())
        return *known;
    const QFontMetrics metrics(font);
    // Bounds 12 high give 16, raised to 18; bounds 20 high give 24.
    const int height = std::max(LeastRowHeight, metrics.boundingRect(QStringLiteral("Wy")).height() + RowTextPadding);
    m_rowHeightsByFont.insert(key, height);
    return height;
}

QVariant TOutlineModel::data(const QModelIndex &index, int role) const
{
    const TOutlineNode *node = nodeOf(index);
    if (!node)
        return QVariant();
    const TOutlineItem &item = node->item;
    const bool nameColumn = index.column() == OutlineColumn::Name;
    switch (role) {
    case Qt::DisplayRole:
        return columnText(*node, index.column());
    case Qt::EditRole:
        // The editor gets the plain name, so a shown item number can never become part of it.
        return nameColumn ? item.Name : columnText(*node, index.column());
    case Qt::FontRole:
        return fontOf(item);
    case Qt::ForegroundRole:
        return foregroundOf(item);
    case Qt::BackgroundRole:
        return item.BackColor > LargestNoRowColor ? QVariant(colorToQColor(item.BackColor)) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == OutlineColumn::Size ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::DecorationRole:
        return nameColumn && m_showIcons ? QVariant(m_icons.treeIcon(iconIndexOf(*node))) : QVariant();
    case OutlineRole::RowHeight:
        return rowHeightOf(item);
    case OutlineRole::StaticText:
        // Counts direct children only: a notebook with three notes shows "(3)" however deep they
        // go.
        return nameColumn && item.Kind == ItemKind::Notebook && !node->children().empty()
            ? QVariant(QStringLiteral("(%1)").arg(node->children().size()))
            : QVariant();
    case OutlineRole::FlagIcon:
        // While flags are shown, each Name cell gets a valid value, even for an unknown flag, so
        // the delegate indents all names alike.
        return nameColumn && m_showFlags ? QVariant(m_icons.flagIcon(FlagImageIndex(item.FlagId))) : QVariant();
    case OutlineRole::Locked:
        return nameColumn && !item.Password.isEmpty();
    default:
        return QVariant();
    }
}

QVariant TOutlineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= OutlineColumn::Count)
        return QVariant();
    return QString::fromLatin1(ColumnTitles[section]);
}

Qt::ItemFlags TOutlineModel::flags(const QModelIndex &index) const
{
    // The invalid index is the empty area below the rows; accepting drops there allows dropping at
    // the top level.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (index.column() == OutlineColumn::Name)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TOutlineModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TOutlineNode *node = nodeOf(index);
    if (!node || role != Qt::EditRole || index.column() != OutlineColumn::Name)
        return false;
    // The record is left untouched: whoever receives the signal decides about the name. True
    // therefore means only that the text was passed on.
    emit nameTyped(node, value.toString());
    return true;
}

Qt::DropActions TOutlineModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

QStringList TOutlineModel::mimeTypes() const
{
    // The outline's own tree format is the only one named here.
    return { TOutlineClipboard::TreeDataMimeType };
}
