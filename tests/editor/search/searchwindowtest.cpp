// The Search panel in a window: "Find" over the stored outline off the window's thread, the result rows, stepping
// and going to results, and the commands that empty or use the results.
#include "../editortesthelpers.h"
#include "editor/search/searcharea.h"
#include "editor/search/searchpanel.h"
#include "editor/window/actionregistry.h"
#include "editor/window/windowsettings.h"
#include "support/eventwaiting.h"
#include "windowdriving.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QToolButton>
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

    template <typename Button> Button &control(const char *name) const
    {
        auto *button = panel().findChild<Button *>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }

    // The names of the item rows from the top, with their "Num" texts.
    QStringList itemRows() const
    {
        QStringList rows;
        for (int top = 0; top < results().topLevelItemCount(); ++top)
            rows << results().topLevelItem(top)->text(TSearchPanel::NumColumn) + QLatin1Char(' ')
                    + results().topLevelItem(top)->text(TSearchPanel::NameColumn);
        return rows;
    }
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

// The Search menu, opened on the menu bar and worked with the keys, folds and opens every result row; with "Always
// Expand Results after Search" turned off there, the next search leaves its rows folded.
TEST_F(SearchWindowTest, TheSearchMenuFoldsAndOpensTheResults)
{
    openWindow(writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind()));
    findAndWait(QStringLiteral("Hello"));
    ASSERT_GT(results().topLevelItemCount(), 0);
    QTreeWidgetItem *first = results().topLevelItem(0);
    ASSERT_GT(first->childCount(), 0);
    EXPECT_TRUE(first->isExpanded());
    ASSERT_TRUE(WindowDriving::chooseFromMenu(
        *window, { QStringLiteral("&Search"), QStringLiteral("Collapse All Search Results") }));
    EXPECT_FALSE(first->isExpanded());
    ASSERT_TRUE(WindowDriving::chooseFromMenu(
        *window, { QStringLiteral("&Search"), QStringLiteral("Expand All Search Results") }));
    EXPECT_TRUE(first->isExpanded());
    ASSERT_TRUE(WindowDriving::chooseFromMenu(
        *window, { QStringLiteral("&Search"), QStringLiteral("Always Expand Results after Search") }));
    findAndWait(QStringLiteral("Hello"));
    ASSERT_GT(results().topLevelItemCount(), 0);
    EXPECT_FALSE(results().topLevelItem(0)->isExpanded());
}

TEST_F(SearchWindowTest, TheChosenSpecificItemLimitsTheSearchToItsSubtreeAndAllItemsLiftsIt)
{
    openWindow(writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind()));
    control<QCheckBox>("cbSearchInName").setChecked(true);
    control<QCheckBox>("cbSearchIncludeSubFolders").setChecked(true);
    prompts.searchItems = { 1 }; // "Notebook"
    control<QToolButton>("ButtonSearchFolder").click();
    ASSERT_EQ(prompts.searchItemRequests.size(), 1u);
    EXPECT_EQ(prompts.searchItemRequests[0].header,
        QStringLiteral("Choose an Item or a NoteBook that you wish to search under."));
    EXPECT_TRUE(prompts.searchItemRequests[0].anyKind);
    EXPECT_FALSE(prompts.searchItemRequests[0].startId.has_value());
    EXPECT_EQ(panel().chosenItemId(), 1);
    EXPECT_TRUE(control<QRadioButton>("rbSearchFolder").isChecked());

    findAndWait(QStringLiteral("t")); // by their names: four inside, "Empty" outside
    EXPECT_EQ(itemRows(), (QStringList { "1 Notebook", "2 Beta", "3 Picture", "4 Sketch" }));

    prompts.searchItems = { std::nullopt }; // a cancelled chooser keeps the choice and preselects it
    control<QToolButton>("ButtonSearchFolder").click();
    EXPECT_EQ(prompts.searchItemRequests[1].startId, std::optional<qint32>(1));
    EXPECT_EQ(panel().chosenItemId(), 1);

    control<QRadioButton>("rbSearchAllFolders").setChecked(true);
    findAndWait(QStringLiteral("t"));
    EXPECT_EQ(itemRows(), (QStringList { "1 Notebook", "2 Beta", "3 Picture", "4 Sketch", "5 Empty" }));
}

TEST_F(SearchWindowTest, HeaderClicksSortTheItemRowsWithTheirExcerptsAndNumberThemAgain)
{
    openWindow(writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind()));
    focus(QStringLiteral("Alpha"));
    typeIntoNote(QStringLiteral(" zz zz zz"));
    focus(QStringLiteral("Beta"));
    typeIntoNote(QStringLiteral(" zz"));
    document().findItemById(2)->item.Name = QStringLiteral("alpha"); // sorts before "Beta" only without case
    findAndWait(QStringLiteral("zz"));
    ASSERT_EQ(itemRows(), (QStringList { "1 alpha", "2 Beta" }));
    QHeaderView &header = *results().header();

    struct Case
    {
        int column;
        QStringList rows;
    };
    const Case clicks[] = {
        { TSearchPanel::CountColumn, { "1 Beta", "2 alpha" } },
        { TSearchPanel::CountColumn, { "1 alpha", "2 Beta" } }, // the sort column again reverses
        { TSearchPanel::NameColumn, { "1 alpha", "2 Beta" } }, { TSearchPanel::NameColumn, { "1 Beta", "2 alpha" } },
        { TSearchPanel::NumColumn, { "1 Beta", "2 alpha" } }, // "Num" does not sort
    };
    for (const Case &click : clicks) {
        emit header.sectionClicked(click.column);
        EXPECT_EQ(itemRows(), click.rows) << click.column;
    }
    // The excerpt rows go with their item row; a new search keeps the order.
    EXPECT_EQ(results().topLevelItem(1)->childCount(), 3);
    findAndWait(QStringLiteral("zz"));
    EXPECT_EQ(itemRows(), (QStringList { "1 Beta", "2 alpha" }));
}

TEST_F(SearchWindowTest, OptionsGroupsAndSortOrderGoIntoTheWindowSettingsAndComeBack)
{
    openWindow(writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind()));
    control<QRadioButton>("rbSearchAnyWords").setChecked(true);
    control<QCheckBox>("rbSearchCase").setChecked(false);
    control<QCheckBox>("cbSearchForDrawings").setChecked(false);
    control<QCheckBox>("cbSearchInKeywords").setChecked(true);
    control<QCheckBox>("cbSearchIncludeSubFolders").setChecked(true);
    control<QRadioButton>("rbSearchFolder").setChecked(true);
    trigger("qbaASearchShowFolders");
    panel().headerClicked(TSearchPanel::CountColumn);
    panel().headerClicked(TSearchPanel::CountColumn);
    results().header()->resizeSection(TSearchPanel::NameColumn, 150);
    prompts.searchItems = { 3 };
    control<QToolButton>("ButtonSearchFolder").click();
    TWindowSettings values;
    window->searchArea().captureSettings(values);

    showWindow();
    window->searchArea().applySettings(values);
    EXPECT_TRUE(control<QRadioButton>("rbSearchAnyWords").isChecked());
    EXPECT_FALSE(control<QRadioButton>("rbSearchExact").isChecked());
    EXPECT_FALSE(control<QCheckBox>("rbSearchCase").isChecked());
    EXPECT_FALSE(control<QCheckBox>("cbSearchForDrawings").isChecked());
    EXPECT_TRUE(control<QCheckBox>("cbSearchForNotes").isChecked());
    EXPECT_TRUE(control<QCheckBox>("cbSearchInKeywords").isChecked());
    EXPECT_TRUE(control<QCheckBox>("cbSearchIncludeSubFolders").isChecked());
    EXPECT_TRUE(control<QRadioButton>("rbSearchFolder").isChecked());
    EXPECT_FALSE(panel().foldersGroup().isHidden());
    EXPECT_TRUE(panel().optionsGroup().isHidden());
    EXPECT_EQ(panel().order().column(), TSearchPanel::CountColumn);
    EXPECT_TRUE(panel().order().descending());
    EXPECT_EQ(results().header()->sectionSize(TSearchPanel::NameColumn), 150);
    EXPECT_EQ(panel().chosenItemId(), -1); // the chosen item is not kept
}

TEST_F(SearchWindowTest, AnotherDocumentForgetsTheChosenItem)
{
    openWindow(writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind()));
    prompts.searchItems = { 3 };
    control<QToolButton>("ButtonSearchFolder").click();
    EXPECT_TRUE(window->OpenFile(writeDataFile(QStringLiteral("other.qbx"), EditorFixture::everyKind())));
    EXPECT_EQ(panel().chosenItemId(), -1);
}

// Beside a page in a window of the default width the navigator is narrow; the panel must not widen it.
TEST_F(SearchWindowTest, ThePanelFitsANarrowNavigator)
{
    showWindow();
    EXPECT_LE(panel().minimumSizeHint().width(), 200);
}

} // namespace
