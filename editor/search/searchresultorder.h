// TSearchResultOrder: the column and direction the search results are sorted by, as header clicks set them.
#pragma once

#include "editor/search/searchresultrow.h"

class TSearchResultOrder
{
public:
    // The result tree's columns; "Num" does not sort.
    static constexpr int NoColumn = -1;
    static constexpr int NumColumn = 0;
    static constexpr int NameColumn = 1;
    static constexpr int CountColumn = 2;

    int column() const { return m_column; }
    bool descending() const { return m_descending; }
    bool sorts() const { return m_column == NameColumn || m_column == CountColumn; }
    // A stored column and direction; a column that does not sort leaves the rows in search order.
    void set(int column, bool descending);
    // A click on a column header: the sort column again reverses the direction, another one sorts ascending.
    void clicked(int column);
    // Whether item row a goes before b: names without regard to case, counts numerically.
    bool before(const SearchResultRow &a, const SearchResultRow &b) const;

private:
    int m_column = NoColumn;
    bool m_descending = false;
};
