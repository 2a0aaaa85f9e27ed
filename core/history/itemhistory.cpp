// TItemHistory: recording and walking the items shown.
#include "core/history/itemhistory.h"

// Keeps the visited ids in one vector with a current position, where recording cuts off the
// forward part and walking searches outward from the position. Finding a target does not move the
// position; the caller shows the item and then calls moveTo.
TItemHistory::TItemHistory(int maxEntries, int menuEntries)
    : m_maxEntries(maxEntries)
    , m_menuEntries(menuEntries)
{
}

void TItemHistory::record(int32_t id)
{
    // Cuts the forward entries: with 5, 7, 9 at position 0, recording 4 leaves 5, 4. On an empty
    // list the position -1 gives size 0.
    m_entries.resize(size_t(m_position + 1));
    m_entries.push_back(id);
    m_position = count() - 1;
    if (count() > m_maxEntries) {
        m_entries.erase(m_entries.begin());
        // Erasing the oldest entry shifts the rest down by one, so the position follows to stay on
        // the new entry.
        --m_position;
    }
}

void TItemHistory::clear()
{
    m_entries.clear();
    m_position = -1;
}

std::optional<int> TItemHistory::nearest(int from, int step, const ItemExists &exists) const
{
    for (int index = from; index >= 0 && index < count(); index += step) {
        if (exists(m_entries[size_t(index)]))
            return index;
    }
    return std::nullopt;
}

std::optional<int> TItemHistory::backTarget(const ItemExists &exists) const
{
    return nearest(m_position - 1, -1, exists);
}

std::optional<int> TItemHistory::forwardTarget(const ItemExists &exists) const
{
    return nearest(m_position + 1, 1, exists);
}

std::vector<int> TItemHistory::menu(int from, int step, const ItemExists &exists) const
{
    std::vector<int> indexes;
    for (int index = from; index >= 0 && index < count() && int(indexes.size()) < m_menuEntries; index += step) {
        if (exists(m_entries[size_t(index)]))
            indexes.push_back(index);
    }
    return indexes;
}

std::vector<int> TItemHistory::backMenu(const ItemExists &exists) const
{
    return menu(m_position - 1, -1, exists);
}

std::vector<int> TItemHistory::forwardMenu(const ItemExists &exists) const
{
    return menu(m_position + 1, 1, exists);
}

void TItemHistory::moveTo(int index)
{
    // An index outside the list is ignored.
    if (index >= 0 && index < count())
        m_position = index;
}
