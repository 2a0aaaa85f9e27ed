// TOutlineSorting: the outline header's sort column and direction, the comparison of two items, and every sort.
#pragma once

#include <QObject>
#include <cstdint>

struct TOutlineContext;
class TOutlineNode;

// Child sort modes kept in an item's ChildSortMode: 0 unsorted, 100 + column ascending, 200 + column descending.
namespace ChildSort {
constexpr int32_t None = 0;
constexpr int32_t Ascending = 100;
constexpr int32_t Descending = 200;
constexpr int32_t NoColumn = -1;
} // namespace ChildSort

// The check marks of the "Automatic Sorting" menu, from the modes the items really hold.
struct TAutomaticSortState
{
    bool switchedOff = true; // neither below holds
    bool everything = false; // every item with children keeps them sorted, all by one mode
    bool subItems = false; // the focused item keeps its children sorted
};

class TOutlineSorting : public QObject
{
    Q_OBJECT

public:
    // The header starts without a sort column, ascending.
    explicit TOutlineSorting(const TOutlineContext &context, QObject *parent = nullptr);

    int sortColumn() const { return m_sortColumn; }
    bool descending() const { return m_descending; }
    void setSortColumn(int column);
    void setDescending(bool descending);

    // Text order: the letters A to Z without regard to case, every other character by its code.
    static int compareText(const QString &a, const QString &b);
    // vstCompareNodes: < 0, 0 or > 0. The parent's mode, when the parent is an item, decides the column (or keeps
    // the order with mode 0); top-level items compare by the column given.
    int vstCompareNodes(const TOutlineNode &a, const TOutlineNode &b, int column) const;

    // The children of parent (the top level for nullptr) by the header's column and direction; an item that keeps
    // its children sorted keeps them in its own direction, whichever item the header follows.
    void sortChildren(TOutlineNode *parent);
    // Every level of the outline by the header's column and direction.
    void sortTree();

    void SetChildSortMode(TOutlineNode *node, int column);
    // The header from the node's ChildSortMode.
    void SyncSortHeader(const TOutlineNode *node);

    // A click on a column header: again on the sort column reverses the direction; the focused item's children
    // take the column as their mode and are sorted.
    void vstHeaderClick(int column);
    // The entries of the "all items" and "sub-items" sort menus and their ascending and descending commands.
    void sortAllItemsBy(int column);
    void sortAllItems(bool descending);
    void sortSubItemsBy(int column);
    void sortSubItems(bool descending);
    // "Switch Off Automatic Sorting".
    void switchOffAutomaticSorting();
    TAutomaticSortState automaticSortState() const;

signals:
    // The header is to show this column (-1 none) and direction.
    void sortHeaderChanged(int column, bool descending);

private:
    int compareByColumn(const TOutlineNode &a, const TOutlineNode &b, int column) const;
    void sortChildrenOf(TOutlineNode &parent, bool descending);
    void showHeader();
    void chooseNameWithoutColumn();

    const TOutlineContext &m_context;
    int m_sortColumn = ChildSort::NoColumn;
    bool m_descending = false;
};
