// The search results' sort order.
#include "editor/search/searchresultorder.h"

void TSearchResultOrder::set(int column, bool descending)
{
    m_column = column;
    m_descending = descending;
}

void TSearchResultOrder::clicked(int column)
{
    if (column != NameColumn && column != CountColumn)
        return;
    // Must run before m_column is overwritten, as it compares with the old column. Clicking Count
    // twice gives ascending, then descending.
    m_descending = column == m_column && !m_descending;
    m_column = column;
}

bool TSearchResultOrder::before(const SearchResultRow &a, const SearchResultRow &b) const
{
    int order = 0;
    if (m_column == NameColumn)
        order = a.Name.compare(b.Name, Qt::CaseInsensitive);
    else if (m_column == CountColumn)
        order = a.Count < b.Count ? -1 : (a.Count > b.Count ? 1 : 0);
    // Equal rows give false in both directions, which keeps this a strict ordering for sorting.
    return m_descending ? order > 0 : order < 0;
}
