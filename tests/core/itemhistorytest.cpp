// The item history: recording, its limit, going back and forward past deleted items, and the drop-down menus.
#include "core/history/itemhistory.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr int32_t A = 1, B = 2, C = 3, D = 4;

// Stands for a database in which no item was deleted.
const auto everyItem = [](int32_t) { return true; };

void show(TItemHistory &history, std::initializer_list<int32_t> ids)
{
    for (int32_t id : ids)
        history.record(id);
}

// The target is an index into the entries, not an item id, and is empty when there is nothing to
// go back to; then the position stays.
void goBack(TItemHistory &history, const TItemHistory::ItemExists &exists = everyItem)
{
    if (const auto target = history.backTarget(exists))
        history.moveTo(*target);
}

} // namespace

TEST(ItemHistory, ShowingAnItemAfterGoingBackForgetsTheWayForward)
{
    TItemHistory history;
    EXPECT_EQ(history.position(), -1);
    EXPECT_FALSE(history.canGoBack());
    // A, B, C leave the position at 2, and two steps back bring it to 0. Recording D then drops B
    // and C and appends, giving A, D with position 1.
    show(history, { A, B, C });
    goBack(history);
    goBack(history);
    EXPECT_EQ(history.position(), 0);
    EXPECT_FALSE(history.canGoBack());
    EXPECT_TRUE(history.canGoForward());
    history.record(D);
    EXPECT_EQ(history.entries(), (std::vector<int32_t> { A, D }));
    EXPECT_EQ(history.position(), 1);
    EXPECT_FALSE(history.canGoForward());
    EXPECT_TRUE(history.canGoBack());
}

TEST(ItemHistory, KeepsTheNewestThousandEntries)
{
    TItemHistory history;
    // One more than the limit: id 1 falls out at the front, so the entries run from 2 to 1001 and
    // the last index is 999.
    for (int32_t id = 1; id <= 1001; ++id)
        history.record(id);
    EXPECT_EQ(history.count(), 1000);
    EXPECT_EQ(history.entries().front(), 2);
    EXPECT_EQ(history.entries().back(), 1001);
    EXPECT_EQ(history.position(), 999);
}

TEST(ItemHistory, BackAndForwardSkipDeletedItems)
{
    TItemHistory history;
    show(history, { A, B, C, D });
    const std::set<int32_t> deleted { C };
    const auto exists = [&](int32_t id) { return !deleted.contains(id); };
    // From D at index 3 the deleted C at index 2 is passed over, giving 1. Asking does not move
    // the position; moveTo does.
    EXPECT_EQ(history.backTarget(exists), 1);
    history.moveTo(1);
    EXPECT_EQ(history.forwardTarget(exists), 3);
    const std::set<int32_t> allGone { A, B, C, D };
    // The position is 1 and A, the only entry before it, is gone too, so there is no target.
    EXPECT_EQ(history.backTarget([&](int32_t id) { return !allGone.contains(id); }), std::nullopt);
    history.clear();
    EXPECT_EQ(history.position(), -1);
    EXPECT_TRUE(history.entries().empty());
}

TEST(ItemHistory, MenusListTheNearestEntriesFirstUpToTheirLimit)
{
    TItemHistory history;
    for (int32_t id = 1; id <= 30; ++id)
        history.record(id);
    // Index 10 holds id 11. Id 9 sits at index 8, which is why 8 is absent from the back menu.
    // Forward, indexes 11 to 29 make 19 entries.
    history.moveTo(10);
    const auto exists = [](int32_t id) { return id != 9; };
    EXPECT_EQ(history.backMenu(exists), (std::vector<int> { 9, 7, 6, 5, 4, 3, 2, 1, 0 }));
    const std::vector<int> forward = history.forwardMenu(exists);
    ASSERT_EQ(forward.size(), 19u);
    EXPECT_EQ(forward.front(), 11);
    EXPECT_EQ(forward.back(), 29);
    history.moveTo(29);
    const std::vector<int> back = history.backMenu(everyItem);
    // Of the 29 entries before index 29 the menu takes the nearest 21, indexes 28 down to 8.
    ASSERT_EQ(back.size(), 21u);
    EXPECT_EQ(back.back(), 8);
}
