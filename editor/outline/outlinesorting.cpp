// Outline sorting: comparing items by a column, the child sort modes, and the header that shows them.
#include "editor/outline/outlinesorting.h"

#include "editor/outline/outlinecontext.h"

#include <optional>

namespace {

// Keeps the outline header's sort column and direction, and sorts children by them or by the mode
// stored in their parent item. A command first updates the header state, then, for sub-items,
// writes column and direction into the focused item's ChildSortMode, and only then sorts, because
// each step reads what the previous one set. Every sort runs through the model's reorderNodes and
// compares with vstCompareNodes. Changes of the header state are announced by sortHeaderChanged.
constexpr int LastSortColumn = OutlineColumn::Count - 1;
// Header clicks count for these columns (beyond the eight the comparison leaves the order as it is).
constexpr int LastClickableColumn = 60;

template <typename T> int compareNumbers(T a, T b)
{
    // Comparing instead of subtracting keeps large or unsigned values from overflowing or
    // wrapping.
    return a < b ? -1 : (b < a ? 1 : 0);
}

char16_t upperAscii(char16_t c)
{
    // Only a to z are shifted, by 32: 'b' (98) becomes 'B' (66). Accented letters stay as they
    // are, so their two cases compare as different.
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

// The column a mode sorts by, or -1 for a value that is no mode.
int columnOfMode(int32_t mode)
{
    // With eight columns the valid modes are 100 to 107 and 200 to 207: 203 gives column 3, while
    // 0 and 108 both give NoColumn.
    if (mode >= ChildSort::Ascending && mode <= ChildSort::Ascending + LastSortColumn)
        return mode - ChildSort::Ascending;
    if (mode >= ChildSort::Descending && mode <= ChildSort::Descending + LastSortColumn)
        return mode - ChildSort::Descending;
    return ChildSort::NoColumn;
}

} // namespace

TOutlineSorting::TOutlineSorting(const TOutlineContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

void TOutlineSorting::setSortColumn(int column)
{
    m_sortColumn = column;
    showHeader();
}

void TOutlineSorting::setDescending(bool descending)
{
    m_descending = descending;
    showHeader();
}

void TOutlineSorting::showHeader()
{
    emit sortHeaderChanged(m_sortColumn, m_descending);
}

int TOutlineSorting::compareText(const QString &a, const QString &b)
{
    // The first differing character decides. If the common part is equal, the shorter text comes
    // first: "Note" sorts before "Notebook".
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t left = upperAscii(a.at(i).unicode());
        const char16_t right = upperAscii(b.at(i).unicode());
        if (left != right)
            return left < right ? -1 : 1;
    }
    return compareNumbers(a.size(), b.size());
}

int TOutlineSorting::vstCompareNodes(const TOutlineNode &a, const TOutlineNode &b, int column) const
{
    const TOutlineNode *parent = a.parent();
    // Both nodes are taken to be siblings, as only a's parent is consulted. A top-level node skips
    // this block, so the root's own mode never counts.
    if (parent && parent != &m_context.document().root()) {
        const int32_t mode = parent->item.ChildSortMode;
        if (mode == ChildSort::None)
            return 0;
        // A stored mode that names no column, such as 160, leaves the caller's column in force.
        if (const int modeColumn = columnOfMode(mode); modeColumn != ChildSort::NoColumn)
            column = modeColumn;
    }
    return compareByColumn(a, b, column);
}

int TOutlineSorting::compareByColumn(const TOutlineNode &a, const TOutlineNode &b, int column) const
{
    const TOutlineItem &left = a.item;
    const TOutlineItem &right = b.item;
    switch (column) {
    case OutlineColumn::Name:
        return compareText(left.Name, right.Name);
    case OutlineColumn::CreatedOn:
        return compareNumbers(left.Created, right.Created);
    case OutlineColumn::Size:
        return compareNumbers(left.ContentStream.size(), right.ContentStream.size());
    case OutlineColumn::CustomDate:
        return compareNumbers(left.CustomDate, right.CustomDate);
    case OutlineColumn::Author:
        return compareText(left.Author, right.Author);
    case OutlineColumn::Keywords:
        return compareText(left.Keywords, right.Keywords);
    case OutlineColumn::FlagMarker:
        // Flags are ordered by name, not by id. An id of 0 or an unknown one gives an empty name,
        // which comes before every named flag.
        return compareText(m_context.model().FlagName(left.FlagId), m_context.model().FlagName(right.FlagId));
    case OutlineColumn::Comments:
        return compareText(left.Comments, right.Comments);
    default:
        // NoColumn and columns past the eighth make all items equal, so the stable sort leaves
        // their order alone.
        return 0;
    }
}

// Stable, so that items comparing equal keep their order in both directions.
void TOutlineSorting::sortChildrenOf(TOutlineNode &parent, bool descending)
{
    const int column = m_sortColumn;
    parent.sortChildren([this, column, descending](const TOutlineNode &a, const TOutlineNode &b) {
        // Descending reverses the test rather than the finished list. An order of 0 is false
        // either way, which keeps the comparison strict and equal items in place.
        const int order = vstCompareNodes(a, b, column);
        return descending ? order > 0 : order < 0;
    });
}

void TOutlineSorting::sortChildren(TOutlineNode *parent)
{
    TOutlineNode &owner = m_context.model().parentOrRoot(parent);
    const int32_t mode = owner.item.ChildSortMode;
    // The item's own direction counts only if its mode names a column. With the header ascending
    // and a mode of 205, the children are sorted descending by column 5. With mode 0 the header's
    // direction is passed on, but vstCompareNodes returns 0 and nothing moves.
    const bool ownMode = &owner != &m_context.document().root() && columnOfMode(mode) != ChildSort::NoColumn;
    const bool descending = ownMode ? mode >= ChildSort::Descending : m_descending;
    m_context.model().reorderNodes([this, &owner, descending] { sortChildrenOf(owner, descending); });
}

void TOutlineSorting::sortTree()
{
    TOutlineNode &root = m_context.document().root();
    m_context.model().reorderNodes([this, &root] {
        sortChildrenOf(root, m_descending);
        root.forEachDescendant([this](TOutlineNode &node, int32_t) { sortChildrenOf(node, m_descending); });
    });
}

void TOutlineSorting::SetChildSortMode(TOutlineNode *node, int column)
{
    if (!node)
        return;
    if (column == ChildSort::NoColumn) {
        node->item.ChildSortMode = ChildSort::None;
        return;
    }
    // The direction comes from the header, so m_descending must be set before this call: column 2
    // gives 102 ascending or 202 descending.
    node->item.ChildSortMode = (m_descending ? ChildSort::Descending : ChildSort::Ascending) + column;
    m_context.markModified();
}

void TOutlineSorting::SyncSortHeader(const TOutlineNode *node)
{
    if (!node)
        return;
    const int32_t mode = node->item.ChildSortMode;
    // Mode 0 shows no column and ascending. Both fields are set before the single showHeader call,
    // so listeners get a matching pair. Nothing is sorted here.
    m_descending = mode >= ChildSort::Descending;
    m_sortColumn = columnOfMode(mode);
    showHeader();
}

void TOutlineSorting::vstHeaderClick(int column)
{
    if (column < 0 || column > LastClickableColumn)
        return;
    // The direction is reversed before SetChildSortMode stores it. A second click on column 1
    // turns mode 101 into 201; a click on column 2 after that keeps the direction and gives 202.
    if (column == m_sortColumn)
        m_descending = !m_descending;
    m_sortColumn = column;
    showHeader();
    TOutlineNode *focused = m_context.focusedNode();
    // Without a focused node this stores nothing, and sortChildren then sorts the top level by the
    // header.
    SetChildSortMode(focused, column);
    sortChildren(focused);
}

void TOutlineSorting::sortAllItemsBy(int column)
{
    // The column has to be set first, because sortChildrenOf reads it from m_sortColumn. The
    // items' stored modes are not changed.
    setSortColumn(column);
    sortTree();
    m_context.markModified();
}

// Sorting in a direction before any column was chosen sorts by name.
void TOutlineSorting::chooseNameWithoutColumn()
{
    // Set directly, without a signal: both callers go on to setDescending, which announces column
    // and direction together.
    if (m_sortColumn == ChildSort::NoColumn)
        m_sortColumn = OutlineColumn::Name;
}

void TOutlineSorting::sortAllItems(bool descending)
{
    chooseNameWithoutColumn();
    setDescending(descending);
    sortTree();
    m_context.markModified();
}

void TOutlineSorting::sortSubItemsBy(int column)
{
    TOutlineNode *focused = m_context.focusedNode();
    if (!focused)
        return;
    setSortColumn(column);
    SetChildSortMode(focused, column);
    sortChildren(focused);
}

void TOutlineSorting::sortSubItems(bool descending)
{
    TOutlineNode *focused = m_context.focusedNode();
    if (!focused)
        return;
    chooseNameWithoutColumn();
    setDescending(descending);
    // Column and direction must both be settled by now. With no column chosen before, a descending
    // sort stores 200, which is Name descending.
    SetChildSortMode(focused, m_sortColumn);
    sortChildren(focused);
}

void TOutlineSorting::switchOffAutomaticSorting()
{
    TOutlineNode *focused = m_context.focusedNode();
    if (!focused)
        return;
    // The children keep their present order, and the header keeps its direction.
    setSortColumn(ChildSort::NoColumn);
    if (focused->item.ChildSortMode != ChildSort::None) {
        focused->item.ChildSortMode = ChildSort::None;
        m_context.markModified(); // the mode is stored with the item
    }
}

TAutomaticSortState TOutlineSorting::automaticSortState() const
{
    TAutomaticSortState state;
    const TOutlineNode *focused = m_context.focusedNode();
    state.subItems = focused && focused->item.ChildSortMode != ChildSort::None;
    std::optional<int32_t> sharedMode;
    bool oneMode = true;
    m_context.document().root().forEachDescendant([&](const TOutlineNode &node, int32_t) {
        if (node.children().empty())
            return;
        // The first node with children supplies the mode that the others are measured against.
        if (!sharedMode)
            sharedMode = node.item.ChildSortMode;
        // One mismatch settles it for the rest of the walk: modes 100, 100, 0 give false.
        oneMode = oneMode && node.item.ChildSortMode == *sharedMode;
    });
    // If no node has children, sharedMode stays empty and this is false.
    state.everything = sharedMode && *sharedMode != ChildSort::None && oneMode;
    state.switchedOff = !state.subItems && !state.everything;
    return state;
}
