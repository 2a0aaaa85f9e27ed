// The search results' sort order: header clicks and how item rows compare.
#include "editor/search/searchresultorder.h"

#include <gtest/gtest.h>

namespace {

// Checks TSearchResultOrder alone, with no window or result tree. One test replays header clicks
// through clicked() and reads back the column and direction; the other fixes the order with set()
// and asks before() which of two rows comes first. The rows made here carry just a name and a
// count, the two values the order compares.
SearchResultRow row(const char *name, int32_t count)
{
    SearchResultRow row;
    row.Name = QString::fromUtf8(name);
    row.Count = count;
    return row;
}

TEST(SearchResultOrder, HeaderClicksChooseTheColumnAndReverseOnlyTheSortColumn)
{
    using Order = TSearchResultOrder;
    struct Case
    {
        std::vector<int> clicks;
        int column;
        bool descending;
    };
    // A newly clicked column starts ascending whatever the last one was: Name, Name, Count ends at
    // Count ascending although Name had just been turned descending.
    const Case cases[] = {
        { {}, Order::NoColumn, false },
        { { Order::NameColumn }, Order::NameColumn, false },
        { { Order::NameColumn, Order::NameColumn }, Order::NameColumn, true },
        { { Order::NameColumn, Order::NameColumn, Order::NameColumn }, Order::NameColumn, false },
        { { Order::NameColumn, Order::NameColumn, Order::CountColumn }, Order::CountColumn, false },
        { { Order::NumColumn }, Order::NoColumn, false }, // "Num" does not sort
        { { Order::CountColumn, Order::NumColumn }, Order::CountColumn, false },
    };
    for (const Case &c : cases) {
        // A fresh order for each case keeps earlier clicks from leaking in.
        Order order;
        for (int column : c.clicks)
            order.clicked(column);
        EXPECT_EQ(order.column(), c.column) << c.clicks.size();
        EXPECT_EQ(order.descending(), c.descending) << c.clicks.size();
    }
}

TEST(SearchResultOrder, NamesCompareWithoutCaseAndCountsAsNumbers)
{
    TSearchResultOrder order;
    order.set(TSearchResultOrder::NameColumn, false);
    EXPECT_TRUE(order.before(row("alpha", 0), row("Beta", 0)));
    // Names that differ only in case are equal, so before() must be false, as a strict ordering
    // requires.
    EXPECT_FALSE(order.before(row("ALPHA", 0), row("alpha", 0)));
    order.set(TSearchResultOrder::CountColumn, false);
    // Compared as text, "10" would come before "9".
    EXPECT_TRUE(order.before(row("x", 9), row("x", 10)));
    order.set(TSearchResultOrder::CountColumn, true);
    EXPECT_TRUE(order.before(row("x", 10), row("x", 9)));
}

} // namespace
