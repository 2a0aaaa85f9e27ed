// TChooseItemTree: the choose-item dialog's copy of the outline, as a tree or a flat index, with its search, the
// items that may be chosen, and the anchors and preview of a note.
#pragma once

#include <QString>
#include <optional>
#include <vector>

class RichDocument;
class TOutlineNode;
struct TOutlineItem;

// One row of the chooser: the values copied from the outline item, and where the row stands.
struct TChooserNode
{
    qint32 id = 0;
    QString name;
    qint32 kind = 0;
    qint32 imageIndex = 0;
    qint32 flagId = 0;
    qint64 contentSize = 0;
    const TOutlineNode *outlineNode = nullptr;
    int parent = -1; // index of the parent row, -1 at the top level
    int notesAmongChildren = 0; // shown after a notebook's name as "(n)"
};

class TChooseItemTree
{
public:
    // Every node below root, in outline order; in tree mode placed by its depth, in flat mode at the top level.
    static TChooseItemTree fill(const TOutlineNode &root, bool treeMode);
    // The parent of each row placed by depth: the first at the top, the same depth as the previous row a sibling,
    // deeper a child of the previous row, shallower a sibling of the previous row's ancestor at that depth.
    static std::vector<int> parentsByDepth(const std::vector<int> &depths);

    const std::vector<TChooserNode> &nodes() const { return m_nodes; }
    // The row of an item id, -1 when no row has it.
    int rowOfId(qint32 id) const;
    // The first row after `focused` (-1: from the first row) whose name contains the text, in any letter case,
    // going on from the first row when the end is reached; nothing for an empty text or when no name has it.
    std::optional<int> find(const QString &text, int focused) const;

private:
    std::vector<TChooserNode> m_nodes;
};

// Whether an item of a kind may be chosen: any kind, or only notes.
bool CanChooseItem(qint32 kind, bool anyKind);

// An anchor of the previewed note: the item it belongs to (in walk order, cells included) and its name.
struct TChooserAnchor
{
    int itemIndex = 0;
    QString name;
    bool operator==(const TChooserAnchor &) const = default;
};
std::vector<TChooserAnchor> NoteAnchors(const RichDocument &note);

// Loads a note's content into the preview by its content format (compressed, RTF or our own); false when it does
// not read, and the preview is then empty.
bool LoadNotePreview(const TOutlineItem &item, RichDocument &preview);
