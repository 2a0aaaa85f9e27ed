// The document tabs: recording across files, the limit, renames, deleted items, "Save As", "Clear Tabs", the
// drawn caption, and the outline path of the history menus.
#include "editor/history/historytabs.h"

#include <gtest/gtest.h>

namespace {

// Checks the tab list behind the document tabs without a window, and the function that builds an
// item's outline path. A tab is found by its file and item id together, which is why the tests
// reuse id 1 in two files. Recording adds or activates a tab, and the later operations have to
// keep the active index on the same tab while others are removed around it. Most tests use the
// default settings; two pass their own for hints and width.
const QString First = QStringLiteral("/notes/first.qbx");
const QString Second = QStringLiteral("/notes/second.qbx");

// Gives the item ids in tab order. Ids repeat across files, so the result shows order and removals
// but not which file a tab belongs to.
std::vector<int32_t> ids(const THistoryTabs &tabs)
{
    std::vector<int32_t> found;
    for (const THistoryTab &tab : tabs.tabs())
        found.push_back(tab.ItemId);
    return found;
}

} // namespace

TEST(HistoryTabs, ShowingAnItemAddsATabOrActivatesItsTabOfThatFile)
{
    THistoryTabs tabs;
    tabs.RecordHistoryTab(First, 1, QStringLiteral("One"), 16);
    tabs.RecordHistoryTab(First, 2, QStringLiteral("Two"), 16);
    tabs.RecordHistoryTab(Second, 1, QStringLiteral("Other one"), 3);
    EXPECT_EQ(tabs.tabs().size(), 3u);
    EXPECT_EQ(tabs.activeIndex(), 2);
    // Same file and id as the first call, so no fourth tab appears and the active index returns to
    // 0.
    tabs.RecordHistoryTab(First, 1, QStringLiteral("One"), 16);
    EXPECT_EQ(tabs.tabs().size(), 3u);
    EXPECT_EQ(tabs.activeIndex(), 0);
    // With the default settings the hint is the file's path, so Second appears twice.
    EXPECT_EQ(tabs.tabs()[2], (THistoryTab { QStringLiteral("Other one"), Second, Second, 1, 3 }));
}

TEST(HistoryTabs, ASixteenthItemRemovesTheOldestTab)
{
    THistoryTabs tabs;
    for (int32_t id = 1; id <= 16; ++id)
        tabs.RecordHistoryTab(First, id, QStringLiteral("Item %1").arg(id), 16);
    ASSERT_EQ(tabs.tabs().size(), 15u);
    // Item 1 was dropped when item 16 came in, which leaves ids 2 to 16 and the newest active at
    // index 14.
    EXPECT_EQ(tabs.tabs().front().ItemId, 2);
    EXPECT_EQ(tabs.activeIndex(), 14);
}

TEST(HistoryTabs, WithoutFileHintsATabStillFindsItsFile)
{
    // With false as the first setting the hint holds the caption instead of the path, so finding a
    // tab has to go by FileName. Otherwise the second call would add a duplicate.
    THistoryTabs tabs({ false, -1, 15 });
    tabs.RecordHistoryTab(First, 1, QStringLiteral("One"), 16);
    tabs.RecordHistoryTab(First, 1, QStringLiteral("One"), 16);
    ASSERT_EQ(tabs.tabs().size(), 1u);
    EXPECT_EQ(tabs.tabs()[0].Hint, QStringLiteral("One"));
    EXPECT_EQ(tabs.tabs()[0].FileName, First);
    tabs.RenameHistoryTab(First, 1, QStringLiteral("Renamed"));
    EXPECT_EQ(tabs.tabs()[0].Hint, QStringLiteral("Renamed"));
}

TEST(HistoryTabs, RenamesRefreshesAndSaveAsTouchOnlyTheTabsOfTheirFile)
{
    THistoryTabs tabs;
    tabs.RecordHistoryTab(First, 1, QStringLiteral("One"), 16);
    tabs.RecordHistoryTab(Second, 1, QStringLiteral("Elsewhere"), 16);
    tabs.RecordHistoryTab(First, 2, QStringLiteral("Two"), 16);
    tabs.RecordHistoryTab(First, 3, QStringLiteral("Three"), 16);
    tabs.RenameHistoryTab(First, 1, QStringLiteral("Renamed"));
    EXPECT_EQ(tabs.tabs()[0].Caption, QStringLiteral("Renamed"));
    EXPECT_EQ(tabs.tabs()[1].Caption, QStringLiteral("Elsewhere"));

    tabs.activate(3);
    // A null caption reports the item as gone. Item 2 loses its tab, and the active tab, item 3,
    // moves from index 3 to 2 and stays active.
    tabs.RefreshHistoryTabs(First, [](int32_t id) { return id == 2 ? QString() : QStringLiteral("Now %1").arg(id); });
    EXPECT_EQ(ids(tabs), (std::vector<int32_t> { 1, 1, 3 }));
    EXPECT_EQ(tabs.tabs()[0].Caption, QStringLiteral("Now 1"));
    EXPECT_EQ(tabs.tabs()[1].Caption, QStringLiteral("Elsewhere"));
    EXPECT_EQ(tabs.activeIndex(), 2);

    const QString saved = QStringLiteral("/notes/saved.qbx");
    // Moves both the file name and the path hint of the tabs of First; the tab of Second keeps its
    // file.
    tabs.RetargetHistoryTabs(First, saved);
    EXPECT_EQ(tabs.tabs()[0].FileName, saved);
    EXPECT_EQ(tabs.tabs()[0].Hint, saved);
    EXPECT_EQ(tabs.tabs()[1].FileName, Second);

    // The active tab survives whichever file it belongs to, and its index becomes 0.
    tabs.clearInactive();
    EXPECT_EQ(ids(tabs), (std::vector<int32_t> { 3 }));
    EXPECT_EQ(tabs.activeIndex(), 0);
    tabs.RemoveHistoryTabs();
    EXPECT_TRUE(tabs.tabs().empty());
    EXPECT_EQ(tabs.activeIndex(), -1);
}

TEST(HistoryTabs, ACustomWidthCutsLongCaptions)
{
    THistoryTabs tabs({ true, 30, 15 });
    const QString forty(40, QLatin1Char('c'));
    tabs.RecordHistoryTab(First, 1, forty, 16);
    // The 30 is used twice: as a count of characters, which leaves 30 of the 40 plus the dots, and
    // as the tab's width.
    EXPECT_EQ(tabs.drawnCaption(tabs.tabs()[0]), QString(30, QLatin1Char('c')) + QStringLiteral("..."));
    EXPECT_EQ(tabs.tabWidth(), 30);
    tabs.setSettings({});
    // The stored caption was never cut, so going back to the default settings draws all 40
    // characters again.
    EXPECT_EQ(tabs.drawnCaption(tabs.tabs()[0]), forty);
    EXPECT_EQ(tabs.tabWidth(), THistoryTabs::AutomaticWidth);
}

TEST(HistoryTabs, ItemPathTextJoinsTheOutlineTextsAndShortensLongPaths)
{
    // A short path is returned as it is, and the separate item name is not appended.
    EXPECT_EQ(ItemPathText({ QStringLiteral("1. Projects"), QStringLiteral("1.2. Plan") }, QStringLiteral("Plan")),
        QStringLiteral("1. Projects\\1.2. Plan"));
    const QString ninetyNine(99, QLatin1Char('p'));
    EXPECT_EQ(ItemPathText({ ninetyNine }, QStringLiteral("Leaf")), ninetyNine);
    const QStringList longPath { QString(60, QLatin1Char('a')), QString(40, QLatin1Char('b')) };
    // The joined path has 60 + 1 + 40 = 101 characters. It is cut to 100, which loses one "b", and
    // then the dots and the item's name follow.
    EXPECT_EQ(ItemPathText(longPath, QStringLiteral("Leaf")),
        QString(60, QLatin1Char('a')) + QLatin1Char('\\') + QString(39, QLatin1Char('b'))
            + QStringLiteral("...\\Leaf"));
}
