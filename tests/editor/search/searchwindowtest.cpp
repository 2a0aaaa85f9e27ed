// The Search panel in a window: "Find" over the stored outline off the window's thread, the result rows, stepping
// and going to results, and the commands that empty or use the results.
#include "../editortesthelpers.h"
#include "dialogs/choosenodeform.h"
#include "editor/search/searcharea.h"
#include "editor/search/searchpanel.h"
#include "editor/window/actionregistry.h"
#include "editor/window/docklayer.h"
#include "editor/window/dockpanel.h"
#include "editor/window/passwordpanel.h"
#include "editor/window/windowframe.h"
#include "editor/window/windowprompts.h"
#include "editor/window/windowsettings.h"
#include "support/eventwaiting.h"
#include "support/notefixtures.h"
#include "ui/mouseevents.h"
#include "ui/zarnbutton.h"
#include "ui/zarnedit.h"
#include "windowdriving.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>

namespace {

class SearchWindowTest : public EditorWindowTest
{
protected:
    TSearchArea &area() const { return window->searchArea(); }
    TSearchPanel &panel() const { return area().panel(); }
    QTreeWidget &results() const { return panel().results(); }

    // Chooses the entry of the window's Search menu with the keys.
    void choose(const char *caption) const
    {
        ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, { QStringLiteral("&Search"), QString::fromUtf8(caption) }));
    }

    // Opens the every-kind document with the shown note "Beta" holding the text as typed, not yet stored.
    void openWithBetaText(const QString &text)
    {
        openWindow(writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind()));
        focus(QStringLiteral("Beta"));
        typeIntoNote(text);
    }

    void waitForResults() const
    {
        area().waitForSearch();
        ASSERT_TRUE(processEventsUntil([this] { return !panel().caption().startsWith(QStringLiteral("Search")); }));
    }

    // "Advanced Search" from the Search menu puts the keyboard into the panel's box; the text typed over what it
    // held and Enter run "Find".
    void findAndWait(const QString &text)
    {
        choose("Advanced Search");
        QWidget *box = QApplication::focusWidget();
        ASSERT_EQ(box, control<QLineEdit>("edSearch"));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        waitForResults();
    }

    // A left click in the middle of the panel's control.
    void click(const char *name) const
    {
        QWidget *widget = control<QWidget>(name);
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << name;
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
        QCoreApplication::processEvents();
    }

    void clickHeader(int column) const
    {
        QHeaderView &header = *results().header();
        const QPoint middle(
            header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, middle);
    }

    int selectionStart() const { return window->notePage()->rve()->textCursor().selectionStart(); }

    template <typename Widget> Widget *control(const char *name) const
    {
        auto *widget = panel().findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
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

    // The "Find" button, clicked with the mouse, searches for what the box holds now.
    QLineEdit *box = control<QLineEdit>("edSearch");
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("two"));
    click("ButtonSearchGo");
    waitForResults();
    EXPECT_EQ(panel().caption(), QStringLiteral("1 result."));
    EXPECT_EQ(area().searchHistory().value(0), QStringLiteral("two"));
}

TEST_F(SearchWindowTest, SteppingThroughTheResultsSelectsEachRowsOwnMatchInTheNote)
{
    openWithBetaText(QStringLiteral(" budget one budget two"));
    const QString text = noteText();
    findAndWait(QStringLiteral("budget"));
    focus(QStringLiteral("Alpha"));

    const struct
    {
        const char *command;
        const char *occurrence;
    } steps[] = {
        { "Last", "last" },
        { "Previous", "first" },
        { "Previous", "first" }, // no excerpt row before the first: nothing changes
        { "Next", "last" },
        { "Next", "last" },
        { "First", "first" },
    };
    for (const auto &step : steps) {
        choose(step.command);
        EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Beta")));
        const bool first = QByteArray(step.occurrence) == "first";
        EXPECT_EQ(selectionStart(),
            first ? text.indexOf(QStringLiteral("budget")) : text.lastIndexOf(QStringLiteral("budget")))
            << step.command;
        EXPECT_EQ(results().currentItem(), results().topLevelItem(0)->child(first ? 0 : 1));
    }

    // "Go to Result Item" from the menu and a double click on a row go to the focused row's own match.
    focus(QStringLiteral("Alpha"));
    results().setCurrentItem(results().topLevelItem(0)->child(1));
    choose("Go to Result Item");
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Beta")));
    EXPECT_EQ(selectionStart(), text.lastIndexOf(QStringLiteral("budget")));
    focus(QStringLiteral("Alpha"));
    const QPoint firstExcerpt = results().visualItemRect(results().topLevelItem(0)->child(0)).center();
    QTest::mouseClick(results().viewport(), Qt::LeftButton, {}, firstExcerpt);
    QTest::mouseDClick(results().viewport(), Qt::LeftButton, {}, firstExcerpt);
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Beta")));
    EXPECT_EQ(selectionStart(), text.indexOf(QStringLiteral("budget")));
}

// The search group's own toolbar, under the box at the group's right edge however wide the panel is made: its
// buttons step through the results and start a new search.
TEST_F(SearchWindowTest, TheSearchGroupsToolbarStepsThroughTheResultsAndStaysAtTheRightEdge)
{
    openWithBetaText(QStringLiteral(" budget one budget two"));
    const QString text = noteText();
    findAndWait(QStringLiteral("budget"));
    auto *toolBar = panel().findChild<QToolBar *>(QStringLiteral("tbSearchPanel"));
    ASSERT_NE(toolBar, nullptr);
    QWidget &group = *control<QWidget>("PanelSearch");
    const auto rightGap = [&] { return group.width() - toolBar->geometry().right(); };
    const int gap = rightGap();
    EXPECT_LE(gap, 4);
    panel().resize(panel().width() + 120, panel().height());
    QCoreApplication::processEvents();
    EXPECT_EQ(rightGap(), gap) << "right-aligned after the panel was widened";

    const auto press = [&](const char *name) {
        QWidget *button = toolBar->widgetForAction(window->action(QString::fromLatin1(name)));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    const struct
    {
        const char *command;
        int occurrence;
    } steps[] = { { "qbaASearchLast", 1 }, { "qbaASearchPrev", 0 }, { "qbaASearchNext", 1 }, { "qbaASearchFirst", 0 } };
    for (const auto &step : steps) {
        focus(QStringLiteral("Alpha"));
        press(step.command);
        EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Beta"))) << step.command;
        EXPECT_EQ(selectionStart(),
            step.occurrence == 0 ? text.indexOf(QStringLiteral("budget")) : text.lastIndexOf(QStringLiteral("budget")))
            << step.command;
    }
    press("qbaASearchNew");
    EXPECT_EQ(results().topLevelItemCount(), 0);
    EXPECT_TRUE(panel().searchText().isEmpty());
    EXPECT_EQ(panel().caption(), QStringLiteral("Matching Results."));
}

TEST_F(SearchWindowTest, GoingToTheRowOfADeletedItemDoesNothing)
{
    openWithBetaText(QStringLiteral(" budget"));
    findAndWait(QStringLiteral("budget"));
    focus(QStringLiteral("Alpha"));
    document().findItemById(3)->item.Id = 99; // as if the item had gone
    choose("First");
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha")));
    EXPECT_TRUE(prompts.messages.empty());
}

// Enter in the empty box and "Find" of the Search menu say what is missing; the "Find" button waits for text.
TEST_F(SearchWindowTest, FindWithAnEmptyBoxAndSelectingWithoutResultsSayWhy)
{
    openWindow(writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind()));
    findAndWait(QString());
    EXPECT_FALSE(control<QPushButton>("ButtonSearchGo")->isEnabled());
    choose("Find");
    choose("Select All Results in Outline");
    const QString empty = QStringLiteral("Enter some text to search for.");
    EXPECT_EQ(prompts.messages,
        (std::vector<QString> { empty, empty, QStringLiteral("There are no matching results to select.") }));
    EXPECT_EQ(prompts.messageKinds.back(), TMessageKind::Error);
    EXPECT_FALSE(area().isSearching());
    QTest::keyClicks(control<QLineEdit>("edSearch"), QStringLiteral("x"));
    EXPECT_TRUE(control<QPushButton>("ButtonSearchGo")->isEnabled());
}

TEST_F(SearchWindowTest, NewSearchEmptiesTheResultsTheBoxAndTheCaption)
{
    openWithBetaText(QStringLiteral(" budget"));
    findAndWait(QStringLiteral("budget"));
    choose("New Search");
    EXPECT_EQ(results().topLevelItemCount(), 0);
    EXPECT_TRUE(panel().searchText().isEmpty());
    EXPECT_EQ(panel().caption(), QStringLiteral("Matching Results."));
    EXPECT_EQ(area().resultCount(), 0);
}

TEST_F(SearchWindowTest, SelectAllResultsAddsTheFoundItemsToTheOutlinesSelection)
{
    openWindow(writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind()));
    choose("Advanced Search");
    choose("Show Search Fields");
    click("cbSearchInName");
    ASSERT_TRUE(control<QCheckBox>("cbSearchInName")->isChecked());
    findAndWait(QStringLiteral("a")); // "Alpha" and "Beta" by their names
    focus(QStringLiteral("Empty"));
    choose("Select All Results in Outline");
    std::vector<QString> selected;
    for (TOutlineNode *selectedNode : window->selectedNodes())
        selected.push_back(selectedNode->item.Name);
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<QString> { "Alpha", "Beta", "Empty" }));
}

TEST_F(SearchWindowTest, TheGroupCommandsAndClearingTheHistoryReachThePanel)
{
    openWindow(writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind()));
    const struct
    {
        const char *command;
        QGroupBox &(TSearchPanel::*group)() const;
    } groups[] = { { "Show Search Options", &TSearchPanel::optionsGroup },
        { "Show Search Folders", &TSearchPanel::foldersGroup }, { "Show Search Fields", &TSearchPanel::fieldsGroup } };
    for (const auto &group : groups) {
        QGroupBox &box = (panel().*group.group)();
        QAction *command = WindowDriving::entryCaptioned(
            window->frame().menu(QStringLiteral("&Search"))->actions(), QString::fromLatin1(group.command));
        ASSERT_NE(command, nullptr) << group.command;
        EXPECT_TRUE(box.isHidden()) << group.command;
        choose(group.command);
        EXPECT_FALSE(box.isHidden()) << group.command;
        window->updateActions();
        EXPECT_TRUE(command->isChecked()) << "checked while shown: " << group.command;
        choose(group.command);
        EXPECT_TRUE(box.isHidden()) << group.command;
    }
    findAndWait(QStringLiteral("from history"));
    ASSERT_FALSE(area().searchHistory().isEmpty());
    choose("Clear Search History");
    EXPECT_TRUE(area().searchHistory().isEmpty());
}

// The word modes, clicked in the options group, decide whether a note matches: all its words, any of them, or the
// phrase; two blanks in a row make an empty word, which matches nothing.
TEST_F(SearchWindowTest, TheWordModesClickedInTheOptionsDecideWhatMatches)
{
    openWithBetaText(QStringLiteral(" quokka ate a wombat"));
    choose("Advanced Search");
    choose("Show Search Options");
    const struct
    {
        const char *mode;
        const char *text;
        bool found;
    } cases[] = {
        { "rbSearchExact", "quokka ate", true },
        { "rbSearchExact", "wombat quokka", false },
        { "rbSearchAllWords", "wombat quokka", true },
        { "rbSearchAllWords", "wombat emu", false },
        { "rbSearchAllWords", "wombat  quokka", false },
        { "rbSearchAnyWords", "emu wombat", true },
        { "rbSearchAnyWords", "emu dingo", false },
    };
    for (const auto &mode : cases) {
        click(mode.mode);
        ASSERT_TRUE(control<QRadioButton>(mode.mode)->isChecked()) << mode.mode;
        findAndWait(QString::fromLatin1(mode.text));
        EXPECT_EQ(itemRows(), mode.found ? QStringList { QStringLiteral("1 Beta") } : QStringList())
            << mode.mode << " " << mode.text;
    }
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
    choose("Advanced Search");
    choose("Show Search Fields");
    choose("Show Search Folders");
    click("cbSearchInName");
    click("cbSearchIncludeSubFolders");
    prompts.searchItems = { 1 }; // "Notebook"
    QTest::mouseClick(control<QToolButton>("ButtonSearchFolder"), Qt::LeftButton);
    ASSERT_EQ(prompts.searchItemRequests.size(), 1u);
    EXPECT_EQ(prompts.searchItemRequests[0].header,
        QStringLiteral("Choose an Item or a NoteBook that you wish to search under."));
    EXPECT_TRUE(prompts.searchItemRequests[0].anyKind);
    EXPECT_FALSE(prompts.searchItemRequests[0].startId.has_value());
    EXPECT_EQ(panel().chosenItemId(), 1);
    EXPECT_TRUE(control<QRadioButton>("rbSearchFolder")->isChecked());

    findAndWait(QStringLiteral("t")); // by their names: four inside, "Empty" outside
    EXPECT_EQ(itemRows(), (QStringList { "1 Notebook", "2 Beta", "3 Picture", "4 Sketch" }));

    prompts.searchItems = { std::nullopt }; // a cancelled chooser keeps the choice and preselects it
    QTest::mouseClick(control<QToolButton>("ButtonSearchFolder"), Qt::LeftButton);
    EXPECT_EQ(prompts.searchItemRequests[1].startId, std::optional<qint32>(1));
    EXPECT_EQ(panel().chosenItemId(), 1);

    click("rbSearchAllFolders");
    ASSERT_TRUE(control<QRadioButton>("rbSearchAllFolders")->isChecked());
    findAndWait(QStringLiteral("t"));
    EXPECT_EQ(itemRows(), (QStringList { "1 Notebook", "2 Beta", "3 Picture", "4 Sketch", "5 Empty" }));
}

namespace {

// Scripted answers, except that the panel's folder button opens the real item chooser.
class RealChooserPrompts : public ScriptedPrompts
{
public:
    QWidget *parent = nullptr;
    std::optional<qint32> chooseSearchItem(const TChooseNodeRequest &request) override
    {
        searchItemRequests.push_back(request);
        return TWindowPrompts(parent).chooseSearchItem(request);
    }
};

class SearchChooserWindowTest : public SearchWindowTest
{
protected:
    RealChooserPrompts realPrompts;
    // The window goes before the prompts it was given.
    void TearDown() override { window.reset(); }
    void openWithRealChooser()
    {
        window = std::make_unique<TMainEditor>(settings, &realPrompts);
        realPrompts.parent = window.get();
        window->show();
        QCoreApplication::processEvents();
        const QString fileName = writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind());
        ASSERT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
    }
    // The folder button clicked; the step works the chooser that opens.
    void chooseFolderThrough(const std::function<void(TChooseNodeForm &)> &step)
    {
        bool reached = false;
        WindowDriving::whenModal<TChooseNodeForm>([&](TChooseNodeForm &items) {
            reached = true;
            step(items);
        });
        QTest::mouseClick(control<QToolButton>("ButtonSearchFolder"), Qt::LeftButton);
        EXPECT_TRUE(reached);
    }
    static void clickRow(TChooseNodeForm &items, const char *name)
    {
        const QList<QTreeWidgetItem *> found
            = items.vstCateg->findItems(QString::fromLatin1(name), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << name;
        items.vstCateg->scrollToItem(found.first());
        QTest::mouseClick(
            items.vstCateg->viewport(), Qt::LeftButton, {}, items.vstCateg->visualItemRect(found.first()).center());
    }
    static QString focusedName(const TChooseNodeForm &items)
    {
        return items.vstCateg->currentItem() ? items.vstCateg->currentItem()->text(0) : QString();
    }
};

} // namespace

// The folder button's chooser says what it is for; the notebook picked there becomes the item searched under. The
// next opening starts at that notebook with "&OK" ready, also after a pick that was cancelled in between.
TEST_F(SearchChooserWindowTest, TheFolderButtonsChooserPicksTheItemToSearchUnderAndStartsThereNextTime)
{
    openWithRealChooser();
    choose("Advanced Search");
    choose("Show Search Folders");
    QString header, startedAt, startedAgainAt;
    bool okAtStart = false, okAgain = false;
    chooseFolderThrough([&](TChooseNodeForm &items) {
        header = items.Label3->text();
        clickRow(items, "Notebook");
        QTest::mouseClick(items.MMButton8, Qt::LeftButton);
    });
    EXPECT_EQ(header, QStringLiteral("Choose an Item or a NoteBook that you wish to search under."));
    EXPECT_EQ(panel().chosenItemId(), 1);
    EXPECT_TRUE(control<QRadioButton>("rbSearchFolder")->isChecked());

    chooseFolderThrough([&](TChooseNodeForm &items) {
        startedAt = focusedName(items);
        okAtStart = items.MMButton8->isEnabled();
        clickRow(items, "Alpha");
        QTest::mouseClick(items.MMButton9, Qt::LeftButton);
    });
    EXPECT_EQ(startedAt, QStringLiteral("Notebook"));
    EXPECT_TRUE(okAtStart);
    EXPECT_EQ(panel().chosenItemId(), 1) << "Cancel keeps the item";

    chooseFolderThrough([&](TChooseNodeForm &items) {
        startedAgainAt = focusedName(items);
        okAgain = items.MMButton8->isEnabled();
        QTest::mouseClick(items.MMButton8, Qt::LeftButton);
    });
    EXPECT_EQ(startedAgainAt, QStringLiteral("Notebook")) << "the item searched under, not the one left last";
    EXPECT_TRUE(okAgain);
    EXPECT_EQ(panel().chosenItemId(), 1);
    ASSERT_EQ(realPrompts.searchItemRequests.size(), 3u);
    EXPECT_EQ(realPrompts.searchItemRequests[2].startId, std::optional<qint32>(1));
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
    for (const Case &headerClick : clicks) {
        clickHeader(headerClick.column);
        EXPECT_EQ(itemRows(), headerClick.rows) << headerClick.column;
    }
    // The excerpt rows go with their item row; a new search keeps the order.
    EXPECT_EQ(results().topLevelItem(1)->childCount(), 3);
    findAndWait(QStringLiteral("zz"));
    EXPECT_EQ(itemRows(), (QStringList { "1 Beta", "2 alpha" }));

    // Letters typed into the result tree go to the next row whose name starts with them.
    QTest::mouseClick(
        results().viewport(), Qt::LeftButton, {}, results().visualItemRect(results().topLevelItem(1)).center());
    ASSERT_EQ(results().currentItem(), results().topLevelItem(1));
    QTest::keyClicks(&results(), QStringLiteral("b"));
    EXPECT_EQ(results().currentItem(), results().topLevelItem(0));
}

// Typed letters reach the excerpt rows of folded item rows too; the row found opens its item row.
TEST_F(SearchWindowTest, TypedLettersReachTheExcerptsOfFoldedItemRows)
{
    openWithBetaText(QStringLiteral(" zz"));
    findAndWait(QStringLiteral("zz"));
    ASSERT_EQ(itemRows(), (QStringList { "1 Beta" }));
    choose("Collapse All Search Results");
    QTreeWidgetItem *beta = results().topLevelItem(0);
    ASSERT_FALSE(beta->isExpanded());
    QTest::mouseClick(results().viewport(), Qt::LeftButton, {}, results().visualItemRect(beta).center());
    ASSERT_EQ(results().currentItem(), beta);
    QTest::keyClicks(&results(), QStringLiteral("..."));
    ASSERT_EQ(beta->childCount(), 1);
    EXPECT_EQ(results().currentItem(), beta->child(0));
    EXPECT_TRUE(beta->isExpanded());
}

// The right edge of "Num" dragged far either way leaves the column between 30 and 100 pixels wide.
TEST_F(SearchWindowTest, TheNumColumnStaysBetweenThirtyAndAHundredPixelsWide)
{
    openWithBetaText(QStringLiteral(" budget"));
    findAndWait(QStringLiteral("budget"));
    QHeaderView &header = *results().header();
    const int middle = header.height() / 2;
    const struct
    {
        int by;
        int width;
    } drags[] = { { 200, 100 }, { -150, 30 }, { 40, 70 } };
    for (const auto &drag : drags) {
        const int edge
            = header.sectionViewportPosition(TSearchPanel::NumColumn) + header.sectionSize(TSearchPanel::NumColumn) - 1;
        pressAt(*header.viewport(), QPoint(edge, middle));
        dragTo(*header.viewport(), QPoint(edge + drag.by / 2, middle));
        dragTo(*header.viewport(), QPoint(edge + drag.by, middle));
        releaseAt(*header.viewport(), QPoint(edge + drag.by, middle));
        EXPECT_EQ(header.sectionSize(TSearchPanel::NumColumn), drag.width) << drag.by;
    }
}

TEST_F(SearchWindowTest, OptionsGroupsAndSortOrderGoIntoTheWindowSettingsAndComeBack)
{
    openWindow(writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind()));
    control<QRadioButton>("rbSearchAnyWords")->setChecked(true);
    control<QCheckBox>("rbSearchCase")->setChecked(false);
    control<QCheckBox>("cbSearchForDrawings")->setChecked(false);
    control<QCheckBox>("cbSearchInKeywords")->setChecked(true);
    control<QCheckBox>("cbSearchIncludeSubFolders")->setChecked(true);
    control<QRadioButton>("rbSearchFolder")->setChecked(true);
    window->actions().get("qbaASearchShowFolders").trigger();
    panel().headerClicked(TSearchPanel::CountColumn);
    panel().headerClicked(TSearchPanel::CountColumn);
    results().header()->resizeSection(TSearchPanel::NameColumn, 150);
    prompts.searchItems = { 3 };
    control<QToolButton>("ButtonSearchFolder")->click();
    TWindowSettings values;
    window->searchArea().captureSettings(values);

    showWindow();
    window->searchArea().applySettings(values);
    EXPECT_TRUE(control<QRadioButton>("rbSearchAnyWords")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("rbSearchExact")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("rbSearchCase")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("cbSearchForDrawings")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("cbSearchForNotes")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("cbSearchInKeywords")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("cbSearchIncludeSubFolders")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("rbSearchFolder")->isChecked());
    EXPECT_FALSE(panel().foldersGroup().isHidden());
    EXPECT_TRUE(panel().optionsGroup().isHidden());
    EXPECT_EQ(panel().order().column(), TSearchPanel::CountColumn);
    EXPECT_TRUE(panel().order().descending());
    EXPECT_EQ(results().header()->sectionSize(TSearchPanel::NameColumn), 150);
    EXPECT_EQ(panel().chosenItemId(), -1); // the chosen item is not kept
}

// An item under its own password is searched only once the user has unlocked it in this window.
TEST_F(SearchWindowTest, AProtectedNoteIsFoundOnlyAfterTheUserUnlockedIt)
{
    const QString fileName = writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind());
    openWindow(fileName);
    clickItemRow(QStringLiteral("Alpha"));
    prompts.newPasswords = { QStringLiteral("key") };
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, window->actions().get("qbaSetDocumentPassword")));
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, window->actions().get("qbaSaveQbxFile")));
    window.reset();
    openWindow(fileName); // reading the file forgets the password

    findAndWait(QStringLiteral("Hello"));
    EXPECT_EQ(itemRows(), QStringList { QStringLiteral("1 Beta") });

    ASSERT_TRUE(WindowDriving::chooseCommand(*window, window->actions().get("qbaShowPanelOutline")));
    clickItemRow(QStringLiteral("Alpha"));
    ASSERT_TRUE(window->unlockPanelShown());
    QWidget *password = window->PanelPasswd()->eItemPasswd;
    QTest::mouseClick(password, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::keyClicks(password, QStringLiteral("key"));
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_FALSE(window->unlockPanelShown());
    findAndWait(QStringLiteral("Hello"));
    EXPECT_EQ(itemRows(), (QStringList { QStringLiteral("1 Alpha"), QStringLiteral("2 Beta") }));
}

// A note with 500 matches gives its first 201 as excerpt rows; the caption counts them and its hint adds the
// seconds the search took.
TEST_F(SearchWindowTest, ANoteWithFiveHundredMatchesListsTheFirst201AndTheCaptionsHintGivesTheSeconds)
{
    DataFileFixture::Document document = EditorFixture::everyKind();
    document.items[2].content = NoteFixture::paragraphs({ QStringLiteral("zebra ").repeated(500) }); // "Beta"
    openWindow(writeDataFile(QStringLiteral("many.qbx"), document));
    findAndWait(QStringLiteral("zebra"));
    ASSERT_EQ(results().topLevelItemCount(), 1);
    QTreeWidgetItem *itemRow = results().topLevelItem(0);
    EXPECT_EQ(itemRow->text(TSearchPanel::CountColumn), QStringLiteral("201"));
    ASSERT_EQ(itemRow->childCount(), 201);
    EXPECT_EQ(itemRow->child(200)->text(TSearchPanel::NumColumn), QStringLiteral("201"));
    EXPECT_EQ(panel().caption(), QStringLiteral("201 results."));

    // The hint shows when the mouse rests on the caption.
    auto *caption = control<QLabel>("LabelSearchResults");
    ASSERT_TRUE(caption && caption->isVisible());
    const QPoint inside(4, caption->height() / 2);
    QTest::mouseMove(caption, inside);
    QHelpEvent rest(QEvent::ToolTip, inside, caption->mapToGlobal(inside));
    QCoreApplication::sendEvent(caption, &rest);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^201 results\\. \\([1-9][0-9]* second/s\\)$"))
                    .match(QToolTip::text())
                    .hasMatch())
        << QToolTip::text().toStdString();
}

// A file of a megabyte and more: "Find" reads every note's text and keeps none of it, so a second "Find" reads them
// again and lists the same rows, and going to a result still selects its own match in the note.
TEST_F(SearchWindowTest, FindKeepsNoNotesTextAndListsTheSameRowsWhenRunAgain)
{
    DataFileFixture::Document document = EditorFixture::everyKind();
    document.items[1].content = NoteFixture::paragraphs({ QStringLiteral("lantern ").repeated(70000) }); // "Alpha"
    document.items[2].content = NoteFixture::paragraphs({ QStringLiteral("a lantern and a lamp") }); // "Beta"
    const QString fileName = writeDataFile(QStringLiteral("large.qbx"), document);
    ASSERT_GE(QFileInfo(fileName).size(), 1 << 20);
    openWindow(fileName);
    const auto rowsFound = [this] {
        QStringList rows;
        for (int top = 0; top < results().topLevelItemCount(); ++top) {
            const QTreeWidgetItem *row = results().topLevelItem(top);
            rows << row->text(TSearchPanel::NameColumn) + QLatin1Char(' ') + row->text(TSearchPanel::CountColumn)
                    + QLatin1Char(' ') + row->child(row->childCount() - 1)->text(TSearchPanel::NameColumn);
        }
        return rows;
    };
    findAndWait(QStringLiteral("lantern"));
    const QStringList firstRows = rowsFound();
    ASSERT_EQ(firstRows.size(), 2);
    EXPECT_TRUE(firstRows[0].startsWith(QStringLiteral("Alpha 201 ..."))) << firstRows[0].toStdString();
    EXPECT_TRUE(firstRows[1].startsWith(QStringLiteral("Beta 1 ..."))) << firstRows[1].toStdString();
    EXPECT_EQ(area().texts().size(), 0) << "no note's text is kept";
    findAndWait(QStringLiteral("lantern"));
    EXPECT_EQ(rowsFound(), firstRows);
    focus(QStringLiteral("Notebook"));
    results().setCurrentItem(results().topLevelItem(1)->child(0));
    choose("Go to Result Item");
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Beta")));
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("lantern")));
}

// The panel closed with its close button and shown again keeps the results, the row the user was on and the
// column widths the user dragged.
TEST_F(SearchWindowTest, ClosingAndReopeningThePanelKeepsTheResultsTheCurrentRowAndTheColumnWidths)
{
    openWithBetaText(QStringLiteral(" budget one budget two"));
    findAndWait(QStringLiteral("budget"));
    QHeaderView &header = *results().header();
    const int wide = header.sectionSize(TSearchPanel::NumColumn) + 20;
    const int edge = header.sectionViewportPosition(TSearchPanel::NumColumn)
        + header.sectionSize(TSearchPanel::NumColumn) - 1;
    const int middle = header.height() / 2;
    pressAt(*header.viewport(), QPoint(edge, middle));
    dragTo(*header.viewport(), QPoint(edge + 10, middle));
    dragTo(*header.viewport(), QPoint(edge + 20, middle));
    releaseAt(*header.viewport(), QPoint(edge + 20, middle));
    ASSERT_EQ(header.sectionSize(TSearchPanel::NumColumn), wide);
    QTreeWidgetItem *second = results().topLevelItem(0)->child(1);
    QTest::mouseClick(results().viewport(), Qt::LeftButton, {}, results().visualItemRect(second).center());
    ASSERT_EQ(results().currentItem(), second);

    TDockPanel *dock = window->docks().panel(QStringLiteral("dpSearch"));
    ASSERT_TRUE(dock && dock->closeButton());
    QTest::mouseClick(dock->closeButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_FALSE(results().isVisible());
    choose("Advanced Search");
    ASSERT_TRUE(results().isVisible());
    EXPECT_EQ(panel().caption(), QStringLiteral("2 results."));
    EXPECT_EQ(results().currentItem(), second);
    EXPECT_EQ(header.sectionSize(TSearchPanel::NumColumn), wide);
}

TEST_F(SearchWindowTest, AnotherDocumentForgetsTheChosenItem)
{
    openWindow(writeDataFile(QStringLiteral("search.qbx"), EditorFixture::everyKind()));
    prompts.searchItems = { 3 };
    control<QToolButton>("ButtonSearchFolder")->click();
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
