// The Search panel in a window: "Find" over the stored outline off the window's thread, the result rows, stepping
// and going to results, and the commands that empty or use the results.
#include "../editortesthelpers.h"
#include "editor/search/searcharea.h"
#include "editor/search/searchpanel.h"
#include "editor/window/actionregistry.h"
#include "support/eventwaiting.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QTreeWidget>
#include <algorithm>

namespace {

class SearchWindowTest : public EditorWindowTest
{
protected:
    TSearchArea &area() const { return window->searchArea(); }
    TSearchPanel &panel() const { return area().panel(); }
    QTreeWidget &results() const { return panel().results(); }

    void trigger(const char *name) const { window->actions().get(name).trigger(); }

    // Opens the every-kind document with the shown note "Beta" holding the text as typed, not yet stored.
    void openWithBetaText(const QString &text)
    {
        openWindow(writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind()));
        focus(QStringLiteral("Beta"));
        typeIntoNote(text);
    }

    void findAndWait(const QString &text)
    {
        panel().setSearchText(text);
        trigger("qbaASearchGo");
        area().waitForSearch();
        ASSERT_TRUE(processEventsUntil([this] { return !panel().caption().startsWith(QStringLiteral("Search")); }));
    }

    int selectionStart() const { return window->notePage()->rve()->textCursor().selectionStart(); }
};

TEST_F(SearchWindowTest, FindSearchesTheShownNotesUnstoredEditsAndListsEachMatch)
{
    openWithBetaText(QStringLiteral(" budget one budget two"));
    findAndWait(QStringLiteral("budget"));
    ASSERT_EQ(results().topLevelItemCount(), 1);
    QTreeWidgetItem *itemRow = results().topLevelItem(0);
    EXPECT_EQ(itemRow->text(TSearchPanel::NameColumn), QStringLiteral("Beta"));
    EXPECT_EQ(itemRow->text(TSearchPanel::CountColumn), QStringLiteral("2"));
    ASSERT_EQ(itemRow->childCount(), 2);
    EXPECT_EQ(itemRow->child(1)->text(TSearchPanel::NameColumn), QStringLiteral("...budget two..."));
    EXPECT_EQ(panel().caption(), QStringLiteral("2 results."));
    EXPECT_EQ(area().resultCount(), 2);
    EXPECT_EQ(area().searchHistory().value(0), QStringLiteral("budget"));
}

TEST_F(SearchWindowTest, SteppingThroughTheResultsSelectsEachRowsOwnMatchInTheNote)
{
    openWithBetaText(QStringLiteral(" budget one budget two"));
    const QString text = noteText();
    findAndWait(QStringLiteral("budget"));
    focus(QStringLiteral("Alpha"));

    trigger("qbaASearchLast");
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Beta")));
    EXPECT_EQ(selectionStart(), text.lastIndexOf(QStringLiteral("budget")));
    trigger("qbaASearchPrev");
    EXPECT_EQ(selectionStart(), text.indexOf(QStringLiteral("budget")));
    trigger("qbaASearchPrev"); // no excerpt row before the first: nothing changes
    EXPECT_EQ(selectionStart(), text.indexOf(QStringLiteral("budget")));
    EXPECT_EQ(results().currentItem(), results().topLevelItem(0)->child(0));
}

TEST_F(SearchWindowTest, GoingToTheRowOfADeletedItemDoesNothing)
{
    openWithBetaText(QStringLiteral(" budget"));
    findAndWait(QStringLiteral("budget"));
    focus(QStringLiteral("Alpha"));
    document().findItemById(3)->item.Id = 99; // as if the item had gone
    trigger("qbaASearchFirst");
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha")));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(SearchWindowTest, FindWithAnEmptyBoxAndSelectingWithoutResultsSayWhy)
{
    openWindow(writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind()));
    trigger("qbaASearchGo");
    trigger("qbaASearchSelectResults");
    EXPECT_EQ(prompts.messages,
        (std::vector<QString> { QStringLiteral("Enter some text to search for."),
            QStringLiteral("There are no matching results to select.") }));
    EXPECT_FALSE(area().isSearching());
}

TEST_F(SearchWindowTest, NewSearchEmptiesTheResultsTheBoxAndTheCaption)
{
    openWithBetaText(QStringLiteral(" budget"));
    findAndWait(QStringLiteral("budget"));
    trigger("qbaASearchNew");
    EXPECT_EQ(results().topLevelItemCount(), 0);
    EXPECT_TRUE(panel().searchText().isEmpty());
    EXPECT_EQ(panel().caption(), QStringLiteral("Matching Results."));
    EXPECT_EQ(area().resultCount(), 0);
}

TEST_F(SearchWindowTest, SelectAllResultsAddsTheFoundItemsToTheOutlinesSelection)
{
    openWindow(writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind()));
    trigger("qbaASearchShowIn");
    panel().findChild<QCheckBox *>(QStringLiteral("cbSearchInName"))->setChecked(true);
    findAndWait(QStringLiteral("a")); // "Alpha" and "Beta" by their names
    focus(QStringLiteral("Empty"));
    trigger("qbaASearchSelectResults");
    std::vector<QString> selected;
    for (TOutlineNode *selectedNode : window->selectedNodes())
        selected.push_back(selectedNode->item.Name);
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<QString> { "Alpha", "Beta", "Empty" }));
}

TEST_F(SearchWindowTest, AHistoryTermAndTheGroupCommandsReachThePanel)
{
    openWindow(writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind()));
    window->setSearchTerm(QStringLiteral("from history"));
    EXPECT_EQ(panel().searchText(), QStringLiteral("from history"));
    EXPECT_TRUE(panel().optionsGroup().isHidden());
    trigger("qbaASearchShowOptions");
    EXPECT_FALSE(panel().optionsGroup().isHidden());
    findAndWait(QStringLiteral("from history"));
    ASSERT_FALSE(area().searchHistory().isEmpty());
    trigger("qbaASearchClearHistory");
    EXPECT_TRUE(area().searchHistory().isEmpty());
}

// Beside a page in a window of the default width the navigator is narrow; the panel must not widen it.
TEST_F(SearchWindowTest, ThePanelFitsANarrowNavigator)
{
    showWindow();
    EXPECT_LE(panel().minimumSizeHint().width(), 200);
}

} // namespace
