// TItemHistory: the items shown, oldest first, walked by "Back" and "Forward" and their drop-down menus.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A list of item ids with the index of the one shown now. Recording drops every entry after the current one, so
// going back and showing another item forgets the way forward. Items deleted since they were recorded stay in the
// list and are skipped when walked. The limits are the program's: the editor keeps 1000 entries and lists 21 in a
// menu.
class TItemHistory
{
public:
    static constexpr int EditorMaxEntries = 1000;
    static constexpr int EditorMenuEntries = 21;
    using ItemExists = std::function<bool(int32_t id)>;

    explicit TItemHistory(int maxEntries = EditorMaxEntries, int menuEntries = EditorMenuEntries);

    const std::vector<int32_t> &entries() const { return m_entries; }
    // The index of the entry shown now; -1 when the list is empty.
    int position() const { return m_position; }
    int count() const { return int(m_entries.size()); }

    void record(int32_t id);
    void clear();

    bool canGoBack() const { return m_position > 0; }
    bool canGoForward() const { return m_position < count() - 1; }
    // The index "Back" or "Forward" goes to: the nearest entry before or after the current one whose item still
    // exists; nothing when there is none.
    std::optional<int> backTarget(const ItemExists &exists) const;
    std::optional<int> forwardTarget(const ItemExists &exists) const;
    // The entries of the drop-down menus, nearest first, skipping deleted items, at most the menu's limit.
    std::vector<int> backMenu(const ItemExists &exists) const;
    std::vector<int> forwardMenu(const ItemExists &exists) const;
    // The entry at index becomes the current one (after its item was shown).
    void moveTo(int index);

private:
    std::optional<int> nearest(int from, int step, const ItemExists &exists) const;
    std::vector<int> menu(int from, int step, const ItemExists &exists) const;

    int m_maxEntries;
    int m_menuEntries;
    std::vector<int32_t> m_entries;
    int m_position = -1;
};
