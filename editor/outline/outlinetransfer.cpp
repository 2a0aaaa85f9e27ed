// Copying and moving outline items through the clipboard and by drag and drop, within a window and between two.
#include "editor/outline/outlinetransfer.h"

#include "document/outlineclipboard.h"
#include "editor/outline/outlinecontext.h"
#include "editor/outline/outlineediting.h"
#include "editor/outline/outlinemimedata.h"
#include "ui/outlineicons.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

namespace {

// Carries outline nodes out of a tree and into one, as copies or as moves. Copying and dragging
// both encode the topmost selected nodes and their flag markers into one mime object, and pasting
// and most drops decode that object and insert renamed nodes with new ids. A drag also carries the
// node pointers themselves, so a move within the same tree can relocate the nodes without
// decoding, while a move to another tree inserts copies and then has the source object delete its
// originals. In both cases the attach mode is turned into a parent and row once, and the further
// nodes follow the one placed before them.
const QString CopyPrefix = QStringLiteral("Copy of ");
const QString FileDropRefusal = QStringLiteral(
    "Files cannot be dropped on the outline: it takes outline items only. To add a file as a new item, "
    "use \"Import File...\".");

struct Place
{
    TOutlineNode *parent;
    size_t row;
};

// Where the first of several dropped nodes goes; each further one follows the one before it.
Place firstPlace(TOutlineNode *target, TAttachMode attachMode)
{
    switch (attachMode) {
    case TAttachMode::InsertBefore:
        return { target->parent(), target->row() };
    case TAttachMode::AddChildLast:
        return { target, target->children().size() };
    default:
        return { target->parent(), target->row() + 1 };
    }
}

// Reads the node's row at the time of the call, so call it after the node has been inserted or
// moved, when its final position is known.
Place placeAfter(const TOutlineNode *node)
{
    return { node->parent(), node->row() + 1 };
}

// Files dragged from a file manager: the outline takes items only, and says so instead of ignoring the drop.
bool carriesFiles(const QMimeData *data)
{
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

// Searches from the back, so when several markers share an id or a look, the last one wins. The
// result points into the given vector and must not be used after that vector has grown. Null means
// no match.
const TvFlags *lastMarkerWith(const std::vector<TvFlags> &markers, const std::function<bool(const TvFlags &)> &match)
{
    const auto found = std::find_if(markers.rbegin(), markers.rend(), match);
    return found == markers.rend() ? nullptr : &*found;
}

} // namespace

TOutlineTransfer::TOutlineTransfer(const TOutlineContext &context, TOutlineEditing &editing, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_editing(editing)
{
}

std::vector<TOutlineNode *> TOutlineTransfer::selectedTopmostNodes() const
{
    std::vector<TOutlineNode *> nodes;
    for (const QModelIndex &row : m_context.tree.selectionModel()->selectedRows())
        nodes.push_back(m_context.model().nodeOf(row));
    return TOutlineEditing::topmostNodes(nodes);
}

TOutlineMimeData *TOutlineTransfer::mimeDataOf(const std::vector<TOutlineNode *> &nodes) const
{
    std::vector<const TOutlineNode *> copied(nodes.begin(), nodes.end());
    // The markers the copied items refer to travel with them, so that another document can show them.
    std::vector<TvFlags> markers;
    const auto addMarkerOf = [&](const TOutlineNode &node) {
        const std::vector<TvFlags> &own = m_context.document().FlagMarkers;
        // An id of 0 or below counts as no marker. Whole markers are compared before adding, so
        // ten nodes with the same flag send its marker once.
        const int32_t id = node.item.FlagId;
        const TvFlags *marker = lastMarkerWith(own, [id](const TvFlags &flag) { return flag.Id == id; });
        if (id > 0 && marker && std::find(markers.begin(), markers.end(), *marker) == markers.end())
            markers.push_back(*marker);
    };
    for (const TOutlineNode *node : copied) {
        addMarkerOf(*node);
        node->forEachDescendant([&](const TOutlineNode &below, int32_t) { addMarkerOf(below); });
    }
    auto *data = new TOutlineMimeData;
    data->setData(TOutlineClipboard::TreeDataMimeType, TOutlineClipboard::encodeNodes(copied));
    data->setData(TOutlineClipboard::FlagMarkersMimeType, TOutlineClipboard::encodeFlagMarkers(markers));
    // drop() and acceptsDrop() compare this with their own object to recognise a drag from the
    // same tree. The const_cast is needed because a move into another tree later calls the
    // non-const removeMovedNodes() through this pointer.
    data->source = const_cast<TOutlineTransfer *>(this);
    return data;
}

void TOutlineTransfer::qbaCopyOutlineItemExecute()
{
    if (m_context.tree.editingName())
        return;
    // Comes before the encoding: mimeDataOf() turns the items into bytes, so changes stored in
    // them later would not reach the clipboard.
    m_context.view.StoreCurrentItem();
    const std::vector<TOutlineNode *> nodes = selectedTopmostNodes();
    if (!nodes.empty())
        QGuiApplication::clipboard()->setMimeData(mimeDataOf(nodes));
}

void TOutlineTransfer::qbaPasteOutlineItemExecute()
{
    if (m_context.tree.editingName())
        return;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!TOutlineClipboard::carriesNodes(data))
        return;
    m_context.tree.clearSelection();
    TOutlineNode *focused = m_context.focusedNode();
    // The copies become siblings right after the focused node; with no focus they are appended at
    // the top level, under the root.
    if (focused)
        insertCopies(data, focused, TAttachMode::InsertAfter);
    else
        insertCopies(data, &m_context.document().root(), TAttachMode::AddChildLast);
}

void TOutlineTransfer::qbaDuplicateExecute()
{
    if (!m_context.focusedNode())
        return;
    qbaCopyOutlineItemExecute();
    m_context.tree.clearSelection();
    qbaPasteOutlineItemExecute();
}

std::vector<TOutlineNode *> TOutlineTransfer::insertCopies(
    const QMimeData *data, TOutlineNode *target, TAttachMode attachMode)
{
    // An empty result means that nothing was inserted; the document is then not marked as modified
    // here.
    if (!target || attachMode == TAttachMode::NoWhere)
        return {};
    std::vector<std::unique_ptr<TOutlineNode>> copies
        = TOutlineClipboard::decodeNodes(data->data(TOutlineClipboard::TreeDataMimeType));
    const std::vector<TvFlags> markers
        = TOutlineClipboard::decodeFlagMarkers(data->data(TOutlineClipboard::FlagMarkersMimeType));
    std::vector<TOutlineNode *> inserted;
    // Two nodes pasted after row 2 land at rows 3 and 4: the second place is computed from the
    // node just inserted, which keeps the copied order.
    Place place = firstPlace(target, attachMode);
    for (std::unique_ptr<TOutlineNode> &copy : copies) {
        vstLoadNode(copy->item, markers);
        copy->forEachDescendant([&](TOutlineNode &below, int32_t) { vstLoadNode(below.item, markers); });
        // The items are adapted before this call, while the subtree is still detached. Ownership
        // then passes to the model, so only the returned pointer may be used from here on.
        TOutlineNode *node = m_context.model().insertNode(place.parent, place.row, std::move(copy));
        inserted.push_back(node);
        place = placeAfter(node);
    }
    m_context.tree.applyExpandedStates();
    if (!inserted.empty())
        m_context.markModified();
    return inserted;
}

// vstLoadNode: a copy is named after its original and takes a new id; its custom icon and flag marker are made
// known to this window's outline.
void TOutlineTransfer::vstLoadNode(TOutlineItem &item, const std::vector<TvFlags> &markers)
{
    // This runs for descendants too, so a whole copied branch is renamed. "Plan" becomes "Copy of
    // Plan", and copying that gives "Copy of Copy of Plan"; an empty name stays empty.
    if (!item.Name.isEmpty())
        item.Name = CopyPrefix + item.Name;
    item.Id = m_context.document().NextItemId();
    if (!item.IconStream.isEmpty()) {
        // If the icon cannot be added, the item keeps the ImageIndex it was decoded with.
        if (const std::optional<int32_t> icon = m_context.icons.appendCustomIcon(item.IconStream))
            item.ImageIndex = *icon;
    }
    item.FlagId = flagIdInDocument(item.FlagId, markers);
}

// The copy's marker by its name and picture when this document has one like it; otherwise the marker is added,
// under its own id unless this document uses that id for another marker.
int32_t TOutlineTransfer::flagIdInDocument(int32_t flagId, const std::vector<TvFlags> &markers)
{
    const TvFlags *copied = lastMarkerWith(markers, [flagId](const TvFlags &flag) { return flag.Id == flagId; });
    // An id of 0 or below, or one whose marker did not travel with the data, is returned
    // unchanged.
    if (flagId <= 0 || !copied)
        return flagId;
    std::vector<TvFlags> &own = m_context.document().FlagMarkers;
    const auto sameLook
        = [copied](const TvFlags &flag) { return flag.Name == copied->Name && flag.ImageIndex == copied->ImageIndex; };
    // The same look under the same id is tried first, since a document may hold two markers that
    // look alike; after that, a match under a different id will do.
    if (const TvFlags *alike
        = lastMarkerWith(own, [&](const TvFlags &flag) { return flag.Id == flagId && sameLook(flag); }))
        return alike->Id;
    if (const TvFlags *alike = lastMarkerWith(own, sameLook))
        return alike->Id;
    TvFlags added = *copied;
    if (lastMarkerWith(own, [flagId](const TvFlags &flag) { return flag.Id == flagId; })) {
        // The id clash just found proves that the list is not empty, so max_element yields a real
        // marker. With ids 1, 2 and 5 in use and a differing marker 2 arriving, the new marker
        // gets id 6.
        const auto largest
            = std::max_element(own.begin(), own.end(), [](const TvFlags &a, const TvFlags &b) { return a.Id < b.Id; });
        added.Id = largest->Id + 1;
    }
    // Once added, the marker is found by the searches above, so the next copied item with the same
    // flag reuses it instead of adding another.
    own.push_back(added);
    return added.Id;
}

// --- drag and drop ---

QMimeData *TOutlineTransfer::dragData()
{
    m_context.view.StoreCurrentItem();
    const std::vector<TOutlineNode *> nodes = selectedTopmostNodes();
    if (nodes.empty())
        return nullptr;
    TOutlineMimeData *data = mimeDataOf(nodes);
    // Besides the encoded copies, a drag names the original nodes: drop() moves these or has them
    // deleted. Clipboard data leaves the list empty.
    data->draggedNodes = nodes;
    return data;
}

bool TOutlineTransfer::acceptsDrop(const QMimeData *data, const TOutlineNode *target) const
{
    const TOutlineNode *focused = m_context.focusedNode();
    // Files are accepted here only so that drop() gets the chance to explain the refusal.
    if (focused && target && !TOutlineClipboard::carriesNodes(data) && carriesFiles(data))
        return true;
    if (!focused || !TOutlineClipboard::carriesNodes(data))
        return false;
    const auto *ours = qobject_cast<const TOutlineMimeData *>(data);
    if (!target)
        return false;
    // Data from another process or another tree does not bring nodes of this tree along, so the
    // checks against dropping a node into itself are not needed.
    if (!ours || ours->source != this)
        return true;
    const QModelIndex index = m_context.model().indexOf(target);
    if (m_context.tree.selectionModel()->isSelected(index) || target->isInside(focused))
        return false;
    // Nor below any node it takes along: a node cannot become its own descendant.
    return std::none_of(ours->draggedNodes.begin(), ours->draggedNodes.end(),
        [target](const TOutlineNode *dragged) { return target->isInside(dragged); });
}

Qt::DropAction TOutlineTransfer::dropEffect(
    bool fromTree, bool fromThisTree, Qt::KeyboardModifiers modifiers, Qt::DropActions offered)
{
    if (!fromTree)
        return offered.testFlag(Qt::CopyAction) ? Qt::CopyAction : Qt::MoveAction;
    // Masking out other bits, such as the keypad flag, lets the exact comparisons below work.
    const Qt::KeyboardModifiers keys = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (keys == Qt::NoModifier)
        return fromThisTree ? Qt::MoveAction : Qt::CopyAction;
    if (keys == Qt::AltModifier || keys == (Qt::AltModifier | Qt::ControlModifier))
        return Qt::LinkAction;
    if (keys == Qt::ControlModifier)
        return Qt::CopyAction;
    // What is left are the combinations that include Shift, and all of them move.
    return Qt::MoveAction;
}

Qt::DropAction TOutlineTransfer::drop(const QMimeData *data, TOutlineNode *target, TAttachMode attachMode,
    Qt::KeyboardModifiers modifiers, Qt::DropActions offered)
{
    if (!TOutlineClipboard::carriesNodes(data)) {
        m_context.prompts.showMessage(TMessageKind::Information, FileDropRefusal);
        return Qt::IgnoreAction;
    }
    m_context.tree.clearSelection();
    const auto *ours = qobject_cast<const TOutlineMimeData *>(data);
    // Stays null for data from outside this process, which dropEffect() then treats as not coming
    // from a tree.
    auto *source = ours ? qobject_cast<TOutlineTransfer *>(ours->source.data()) : nullptr;
    const bool fromThisTree = source == this;
    const Qt::DropAction effect = dropEffect(source != nullptr, fromThisTree, modifiers, offered);
    if (TOutlineClipboard::carriesNodes(data) && target && attachMode != TAttachMode::NoWhere) {
        if (fromThisTree && effect == Qt::MoveAction) {
            // Moving keeps the node objects, so names, ids and flags stay as they are.
            moveNodes(ours->draggedNodes, target, attachMode);
        } else {
            // A link effect ends up here as well and inserts copies, because only MoveAction is
            // treated differently.
            insertCopies(data, target, attachMode);
            // The originals are removed after their copies have been inserted, and by the source
            // object, whose outline they belong to.
            if (source && effect == Qt::MoveAction)
                source->removeMovedNodes(ours->draggedNodes);
        }
    }
    m_context.markModified();
    return effect;
}

void TOutlineTransfer::moveNodes(const std::vector<TOutlineNode *> &nodes, TOutlineNode *target, TAttachMode attachMode)
{
    Place place = firstPlace(target, attachMode);
    for (TOutlineNode *node : nodes) {
        // A node that contains the target is passed over, since it would become its own
        // descendant. The place is left unchanged, so the next node takes the spot.
        if (target->isInside(node))
            continue;
        m_context.model().moveNode(node, place.parent, place.row);
        place = placeAfter(node);
    }
}

void TOutlineTransfer::removeMovedNodes(const std::vector<TOutlineNode *> &nodes)
{
    m_editing.deleteNodes(nodes);
}
