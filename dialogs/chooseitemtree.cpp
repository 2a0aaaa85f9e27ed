// TChooseItemTree: the choose-item dialog's copy of the outline.
#include "dialogs/chooseitemtree.h"

#include "core/utils/itemkinds.h"
#include "core/utils/waitcursor.h"
#include "dialogs/itemjoin.h"
#include "document/outlinenode.h"
#include "platform/richtext/richdocument.h"

#include <QTextCursor>
#include <optional>

// Copies the outline into a flat list of rows for choosing an item, and offers searching, anchor
// listing and a note preview beside it. fill() first collects the rows with their depths, then
// parentsByDepth() turns the depths into parent rows. The rows keep pointers to the outline's
// nodes, so the outline must outlive the tree and keep its nodes in place.
TChooseItemTree TChooseItemTree::fill(const TOutlineNode &root, bool treeMode)
{
    TChooseItemTree tree;
    std::vector<int> depths;
    root.forEachDescendant([&](const TOutlineNode &node, int32_t depth) {
        const TOutlineItem &item = node.item;
        tree.m_nodes.push_back({ item.Id, item.Name, item.Kind, item.ImageIndex, item.FlagId,
            qint64(item.ContentStream.size()), &node, -1, 0 });
        // Without tree mode every depth is 0, so each row gets the parent -1 and the list is flat.
        depths.push_back(treeMode ? depth : 0);
    });
    const std::vector<int> parents = parentsByDepth(depths);
    for (size_t row = 0; row < tree.m_nodes.size(); ++row) {
        tree.m_nodes[row].parent = parents[row];
        // Only direct children that are notes are counted, not notes further down.
        if (parents[row] >= 0 && tree.m_nodes[row].kind == ItemKind::Note)
            ++tree.m_nodes[size_t(parents[row])].notesAmongChildren;
    }
    return tree;
}

// Needs the rows in outline order, each parent before its children. Depths 0, 1, 2, 1, 0 give the
// parents -1, 0, 1, 0, -1.
std::vector<int> TChooseItemTree::parentsByDepth(const std::vector<int> &depths)
{
    std::vector<int> parents(depths.size(), -1);
    std::vector<int> ancestry; // the rows from the top level down to the previous row
    for (size_t row = 0; row < depths.size(); ++row) {
        const size_t depth = size_t(std::max(depths[row], 0));
        // Cutting the list to the row's depth drops earlier siblings and their descendants, which
        // leaves the parent last.
        if (ancestry.size() > depth)
            ancestry.resize(depth);
        parents[row] = ancestry.empty() ? -1 : ancestry.back();
        ancestry.push_back(int(row));
    }
    return parents;
}

int TChooseItemTree::rowOfId(qint32 id) const
{
    for (size_t row = 0; row < m_nodes.size(); ++row) {
        if (m_nodes[row].id == id)
            return int(row);
    }
    return -1;
}

std::optional<int> TChooseItemTree::find(const QString &text, int focused) const
{
    if (text.isEmpty() || m_nodes.empty())
        return std::nullopt;
    const int count = int(m_nodes.size());
    // The search begins after the focused row and wraps round, so that row is tested last. With 5
    // rows and row 3 focused, the order is 4, 0, 1, 2, 3.
    const int start = focused < 0 || focused >= count ? 0 : focused + 1;
    for (int step = 0; step < count; ++step) {
        const int row = (start + step) % count;
        if (m_nodes[size_t(row)].name.contains(text, Qt::CaseInsensitive))
            return row;
    }
    return std::nullopt;
}

bool CanChooseItem(qint32 kind, bool anyKind)
{
    return anyKind || kind == ItemKind::Note;
}

std::vector<TChooserAnchor> NoteAnchors(const RichDocument &note)
{
    std::vector<TChooserAnchor> anchors;
    note.walk(RichWalkDirection::Forward, [&anchors](const RichItemPosition &where) {
        if (const std::optional<RichCheckpoint> checkpoint = where.list->checkpoint(where.index))
            anchors.push_back({ where.index, checkpoint->name.left(255) });
        // Returning true keeps the walk going, so checkpoints after the first are collected too.
        return true;
    });
    return anchors;
}

bool LoadNotePreview(const TOutlineItem &item, RichDocument &preview)
{
    // Unpacking a packed note can take a moment: the hourglass shows meanwhile.
    std::optional<WaitCursor> unpacking;
    // The cursor object exists only for packed notes and is destroyed on either return.
    if (item.ContentFormat == ContentFormat::CompressedRichText)
        unpacking.emplace();
    preview.clearContent();
    QTextCursor cursor(&preview);
    if (TItemJoin::InsertNote(preview, cursor, item))
        return true;
    // A failed insertion may have left part of the note behind, so the preview is emptied again.
    preview.clearContent();
    return false;
}
