// Outline sorting: every column in both directions, equal keys in their order, the child sort modes and the header.
#include "editor/outline/outlinesorting.h"
#include "editor/outline/outlineadding.h"
#include "outlinetesthelpers.h"
#include "windowdriving.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>

namespace {

using Names = std::vector<QString>;
using Ids = std::vector<int32_t>;

// Four top-level items (ids 1 to 4) whose keys in one column are 2, 1, 2, 0; every other column is equal.
DataFileFixture::Document keyedBy(int column)
{
    // The expected orders follow from these keys. Ascending gives ids 4, 2, 1, 3 and descending
    // gives 1, 3, 2, 4. Items 1 and 3 share key 2, so they show whether a sort is stable in both
    // directions.
    const int keys[] = { 2, 1, 2, 0 };
    DataFileFixture::Document document;
    // "red" and "Red" differ in case only and stand for equal keys, although their ids 22 and 23
    // differ. Sorting markers by id would put item 3 before item 1 when descending, and the test
    // expects 1 before 3.
    document.flags
        = { { 21, 1, QStringLiteral("Blue") }, { 22, 2, QStringLiteral("red") }, { 23, 3, QStringLiteral("Red") } };
    for (uint32_t index = 0; index < 4; ++index) {
        // The texts by index are "c", "B", "C" and "a". A plain comparison by character code would
        // order them B, C, a, c, which is items 2, 3, 4, 1 instead of the expected 4, 2, 1, 3.
        const int key = keys[index];
        // Texts of equal key differ in letter case only.
        const QString text = key == 0 ? QStringLiteral("a")
            : key == 1                ? QStringLiteral("B")
            : index == 0              ? QStringLiteral("c")
                                      : QStringLiteral("C");
        auto item = EditorFixture::item(0, index + 1, "Item", 2, 16);
        // A column without a case here leaves the four items equal in it, so a new column needs
        // its own case or the ascending check below fails for it.
        switch (column) {
        case OutlineColumn::Name:
            item.name = text;
            break;
        case OutlineColumn::CreatedOn:
            // Keys 2, 1, 2, 0 become the dates 42000, 41000, 42000 and 40000.
            item.created = 40000 + 1000 * key;
            break;
        case OutlineColumn::Size:
            // The key is the length of the content, so the sizes are 2, 1, 2 and 0 bytes, and item
            // 4 covers empty content.
            item.content = QByteArray(key, 'x');
            break;
        case OutlineColumn::CustomDate:
            item.customDate = 40000 + 1000 * key;
            break;
        case OutlineColumn::Author:
            item.author = text;
            break;
        case OutlineColumn::Keywords:
            item.keywords = text;
            break;
        case OutlineColumn::FlagMarker:
            // Key 0 means no marker, key 1 is "Blue" (21), and the two items with key 2 get 22 at
            // index 0 and 23 at index 2.
            item.flagId = key == 0 ? 0 : key == 1 ? 21 : 22 + (index == 0 ? 0 : 1);
            break;
        case OutlineColumn::Comments:
            item.comments = text;
            break;
        }
        document.items.push_back(item);
    }
    return document;
}

// Adds to the outline window fixture what the sorting tests share: access to the sorting object,
// the order of the top level, and real mouse clicks on the header.
class OutlineSortingTest : public OutlineWindowTest
{
protected:
    TOutlineSorting &sorting() const { return window->outlineActions().sorting(); }

    // Reads the order from the document tree and not from the view, so a sort that changed the
    // display alone would not pass.
    Ids topIds() const
    {
        Ids ids;
        for (const auto &child : document().root().children())
            ids.push_back(child->item.Id);
        return ids;
    }

    QHeaderView *header() const { return window->vst()->header(); }
    // A click of the mouse on the column's header section.
    void clickHeader(int column) const
    {
        QHeaderView *sections = header();
        // A fatal assertion leaves this helper but not the test that called it, so a hidden header
        // is reported here and the caller goes on to its own checks.
        ASSERT_FALSE(sections->isHidden());
        ASSERT_GT(sections->sectionSize(column), 0);
        // The middle of the section keeps clear of its borders, where a press can start resizing a
        // column. The viewport position already allows for horizontal scrolling.
        const QPoint middle(
            sections->sectionViewportPosition(column) + sections->sectionSize(column) / 2, sections->height() / 2);
        // The header is a scroll area, so the mouse event has to go to its viewport, in whose
        // coordinates the point was computed.
        QTest::mouseClick(sections->viewport(), Qt::LeftButton, {}, middle);
    }
};

// Takes a fresh document per column through four sorts: by a column with equal keys, by the column
// itself, then descending and ascending through the commands. The commands name no column, so they
// must reuse the one sorted by last.
TEST_F(OutlineSortingTest, EveryColumnSortsBothWaysAndEqualKeysKeepTheirOrder)
{
    for (int column = 0; column < OutlineColumn::Count; ++column) {
        SCOPED_TRACE(column);
        const QString name = QStringLiteral("keyed%1.qbx").arg(column);
        openWindow(writeDataFile(name, keyedBy(column)));
        // All four items are equal in the neighbouring column, so this sort must leave them as
        // they are. The modulo wraps the last column round to column 0. It also makes the next
        // call change the sort column.
        sorting().sortAllItemsBy((column + 1) % OutlineColumn::Count);
        EXPECT_EQ(topIds(), (Ids { 1, 2, 3, 4 }));
        sorting().sortAllItemsBy(column);
        EXPECT_EQ(topIds(), (Ids { 4, 2, 1, 3 }));
        trigger("qbaSortOutlineAllItemsD");
        // Reversing the ascending result 4, 2, 1, 3 would give 3, 1, 2, 4. The expected 1, 3, 2, 4
        // shows that descending order compares the other way round and still keeps equal keys in
        // place.
        EXPECT_EQ(topIds(), (Ids { 1, 3, 2, 4 }));
        // The ticks of the two direction commands are read after this update. They exclude each
        // other, so both are checked.
        window->updateActions();
        EXPECT_TRUE(window->action(QStringLiteral("qbaSortOutlineAllItemsD"))->isChecked());
        EXPECT_FALSE(window->action(QStringLiteral("qbaSortOutlineAllItemsA"))->isChecked());
        trigger("qbaSortOutlineAllItemsA");
        EXPECT_EQ(topIds(), (Ids { 4, 2, 1, 3 }));
        EXPECT_TRUE(window->IsModified());
    }
}

// The mode stored in the item combines direction and column: 100 plus the column is ascending and
// 200 plus the column is descending. Name is column 0, hence 100 after the first click and 200
// after the second.
TEST_F(OutlineSortingTest, ClickingAHeaderTwiceSortsTheFocusedItemsChildrenUpThenDown)
{
    openProjects();
    focus(QStringLiteral("Projects"));
    // Section -1 means that the header shows no arrow, as "Projects" starts without a sort mode.
    EXPECT_EQ(header()->sortIndicatorSection(), -1);
    clickHeader(OutlineColumn::Name);
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Archive", "Budget", "Plan" }));
    EXPECT_EQ(node(QStringLiteral("Projects"))->item.ChildSortMode, 100);
    EXPECT_EQ(header()->sortIndicatorSection(), OutlineColumn::Name);
    EXPECT_EQ(header()->sortIndicatorOrder(), Qt::AscendingOrder);
    clickHeader(OutlineColumn::Name);
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Plan", "Budget", "Archive" }));
    EXPECT_EQ(node(QStringLiteral("Projects"))->item.ChildSortMode, 200);
    EXPECT_EQ(header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_TRUE(window->IsModified());
    // Both the order of the children and the mode must survive the file, since the mode is what
    // keeps the notebook sorted later on.
    saveAndReopen();
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Plan", "Budget", "Archive" }));
    EXPECT_EQ(node(QStringLiteral("Projects"))->item.ChildSortMode, 200);
}

// A notebook kept sorted downwards stays so when a note is added to it from the menu and when the note is named,
// although the header then follows the new note, which sorts nothing of its own.
TEST_F(OutlineSortingTest, ANoteAddedAndNamedInANotebookSortedDownwardsTakesItsPlaceDownwards)
{
    openProjects();
    focus(QStringLiteral("Projects"));
    // Two clicks are needed to get downwards order: the first sets the mode to 100, the second
    // turns it to 200.
    clickHeader(OutlineColumn::Name);
    clickHeader(OutlineColumn::Name);
    ASSERT_EQ(childNames(QStringLiteral("Projects")), (Names { "Plan", "Budget", "Archive" }));
    window->updateActions();
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaAddNote"))));
    // The name given to the new note is not written down here. The test sorts the names it finds
    // with the same comparison and expects no change, so another default name would not break it.
    Names downwards = childNames(QStringLiteral("Projects"));
    ASSERT_EQ(downwards.size(), 4u);
    // The comparison must be strict, so equal names yield false. With "> 0" the greater name comes
    // first, which is the downwards order.
    std::stable_sort(downwards.begin(), downwards.end(),
        [](const QString &a, const QString &b) { return TOutlineSorting::compareText(a, b) > 0; });
    EXPECT_EQ(childNames(QStringLiteral("Projects")), downwards);

    // Named with F2 on the new, focused row.
    QTreeView *tree = window->vst();
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Escape);
    // Closed item editors are removed with deleteLater, and such deletions otherwise wait for the
    // event loop. Running them now keeps an old line edit from being found beside the one that F2
    // opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::keyClick(tree, Qt::Key_F2);
    ASSERT_TRUE(window->vst()->editingName());
    QLineEdit *editor = nullptr;
    // Takes a visible line edit, as a hidden one may still be a child of the viewport. If none is
    // visible, the pointer stays null and the assertion below stops the test.
    for (QLineEdit *shown : tree->viewport()->findChildren<QLineEdit *>())
        editor = shown->isVisible() ? shown : editor;
    ASSERT_NE(editor, nullptr);
    // Selecting the whole text first makes the typed name replace the old one instead of extending
    // it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("Zeta"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // "Zeta" is the greatest name, so downwards order puts it first. Left at the end, or sorted
    // upwards, it would come last.
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Zeta", "Plan", "Budget", "Archive" }));
    EXPECT_EQ(node(QStringLiteral("Projects"))->item.ChildSortMode, 200);
}

// The last two digits of a mode are the column and the hundreds are the direction, so 203 is
// column 3 downwards. Modes 150 and 208 name columns 50 and 8, past the last column 7, and show no
// arrow, yet 208 still counts as descending.
TEST_F(OutlineSortingTest, TheHeaderShowsTheFocusedItemsMode)
{
    const struct
    {
        int32_t mode;
        int section;
        Qt::SortOrder order;
    } modes[] = { { 203, 3, Qt::DescendingOrder }, { 107, 7, Qt::AscendingOrder }, { 0, -1, Qt::AscendingOrder },
        { 150, -1, Qt::AscendingOrder }, { 208, -1, Qt::DescendingOrder } };
    openProjects();
    for (const auto &mode : modes) {
        SCOPED_TRACE(mode.mode);
        // Writing the field directly sorts nothing and tells nobody, so the header can learn of
        // the new mode only from the change of focus that follows.
        node(QStringLiteral("Inbox"))->item.ChildSortMode = mode.mode;
        // "Inbox" already has the focus from the second pass on, so the focus must leave it and
        // return for a change to take place.
        focus(QStringLiteral("Letter"));
        focus(QStringLiteral("Inbox"));
        EXPECT_EQ(sorting().sortColumn(), mode.section);
        EXPECT_EQ(header()->sortIndicatorSection(), mode.section);
        EXPECT_EQ(sorting().descending(), mode.order == Qt::DescendingOrder);
    }
}

// The keys Down and Up moving through the outline take the header along: each item reached shows its own mode,
// and an item without one clears the arrow that the one before showed.
TEST_F(OutlineSortingTest, TheHeaderFollowsTheItemsReachedWithTheArrowKeys)
{
    DataFileFixture::Document projects = OutlineFixture::projects();
    // "Old" gets a column that does not exist, and "Plan", "Budget" and "Letter" keep what the
    // fixture gives them. This way, items with an arrow and items without one alternate along the
    // path.
    const std::map<QString, uint32_t> modes
        = { { "Projects", 203 }, { "Archive", 107 }, { "Old", 150 }, { "Inbox", 201 } };
    for (DataFileFixture::Item &item : projects.items)
        if (const auto mode = modes.find(item.name); mode != modes.end())
            item.childSortMode = mode->second;
    openWindow(writeDataFile(QStringLiteral("modes.qbx"), projects));
    // The keys below go to the application's focus widget, which requires an active window. The
    // click on the row then gives the tree the keyboard focus.
    window->activateWindow();
    clickItemRow(QStringLiteral("Projects"));
    ASSERT_EQ(QApplication::focusWidget(), window->vst());
    EXPECT_EQ(header()->sortIndicatorSection(), 3);
    // Down walks the outline depth first through the expanded rows, and Up goes back over the same
    // rows. "Archive" is reached from both sides, so its arrow must also return after "Old" has
    // cleared it.
    const struct
    {
        Qt::Key key;
        const char *reached;
        int section;
        Qt::SortOrder order;
    } steps[] = {
        { Qt::Key_Down, "Plan", -1, Qt::AscendingOrder },
        { Qt::Key_Down, "Budget", -1, Qt::AscendingOrder },
        { Qt::Key_Down, "Archive", 7, Qt::AscendingOrder },
        { Qt::Key_Down, "Old", -1, Qt::AscendingOrder },
        { Qt::Key_Down, "Letter", -1, Qt::AscendingOrder },
        { Qt::Key_Down, "Inbox", 1, Qt::DescendingOrder },
        { Qt::Key_Up, "Letter", -1, Qt::AscendingOrder },
        { Qt::Key_Up, "Old", -1, Qt::AscendingOrder },
        { Qt::Key_Up, "Archive", 7, Qt::AscendingOrder },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.reached);
        // The key goes to whatever widget has the focus at that moment. If following the item had
        // moved the focus out of the tree, the next assertion would fail.
        QTest::keyClick(QApplication::focusWidget(), step.key);
        ASSERT_EQ(window->focusedNode(), node(QString::fromLatin1(step.reached)));
        EXPECT_EQ(header()->sortIndicatorSection(), step.section);
        EXPECT_EQ(sorting().sortColumn(), step.section);
        // Without a sorted section the direction has no meaning, so the order in such steps is a
        // filler and is not compared.
        if (step.section >= 0)
            EXPECT_EQ(header()->sortIndicatorOrder(), step.order);
    }
    EXPECT_FALSE(window->IsModified()) << "moving through the outline sorts nothing";
}

// There are two levels of sorting here: the chosen column applies to the top level, while an item
// with a mode has its children sorted by the column of that mode.
TEST_F(OutlineSortingTest, SortingAllItemsReordersChildrenOnlyUnderItemsWithAMode)
{
    openProjects();
    node(QStringLiteral("Projects"))->item.ChildSortMode = 100; // by name
    // The authors are chosen so that the two columns disagree under "Projects". By author the
    // children would be Plan (none), Archive (a), Budget (z), and by name they are Archive,
    // Budget, Plan.
    node(QStringLiteral("Archive"))->item.Author = QStringLiteral("a");
    node(QStringLiteral("Budget"))->item.Author = QStringLiteral("z");
    node(QStringLiteral("Letter"))->item.Author = QStringLiteral("b");
    focus(QStringLiteral("Letter"));
    sorting().sortAllItemsBy(OutlineColumn::Author);
    // The top level by author (no author first), the children of "Projects" by their mode's column.
    EXPECT_EQ(childNames(), (Names { "Projects", "Inbox", "Letter" }));
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Archive", "Budget", "Plan" }));
    EXPECT_EQ(node(QStringLiteral("Projects"))->item.ChildSortMode, 100);
    // Sorting all items gives no mode to an item that had none.
    EXPECT_EQ(node(QStringLiteral("Archive"))->item.ChildSortMode, 0);
}

// Switching off clears the mode but leaves the children where the last sort put them.
TEST_F(OutlineSortingTest, SubItemCommandsSetTheModeAndSwitchingOffClearsIt)
{
    openProjects();
    focus(QStringLiteral("Projects"));
    sorting().sortSubItemsBy(OutlineColumn::Name);
    EXPECT_EQ(node(QStringLiteral("Projects"))->item.ChildSortMode, 100);
    // The command changes the direction and keeps the column, so 100 becomes 200.
    trigger("qbaSortOutlineChildItemsD");
    EXPECT_EQ(node(QStringLiteral("Projects"))->item.ChildSortMode, 200);
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Plan", "Budget", "Archive" }));
    window->findChild<QAction *>(QStringLiteral("SwitchOffAutomaticSorting"))->trigger();
    EXPECT_EQ(node(QStringLiteral("Projects"))->item.ChildSortMode, 0);
    EXPECT_EQ(header()->sortIndicatorSection(), -1);
    // Unsorted children keep their order when one is added.
    window->outlineActions().adding().editNameOfNewItems = false;
    // With mode 200 still in force, "Notebook 4" would land between "Plan" and "Budget". Its place
    // at the end shows that the automatic sorting is really off.
    trigger("qbaAddSubNoteBook");
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Plan", "Budget", "Archive", "Notebook 4" }));
}

// In these cases exactly one of the three ticks is set. One mode shared by both parents ticks
// "everything"; otherwise a mode on the focused item ticks "subItems", and no mode there ticks
// "switchedOff", even when another item is sorted.
TEST_F(OutlineSortingTest, AutomaticSortingTicksFollowTheModesTheItemsHold)
{
    openProjects();
    // Projects and Archive are the items with children.
    const struct
    {
        const char *what;
        int32_t projectsMode;
        int32_t archiveMode;
        const char *focused;
        bool switchedOff, everything, subItems;
    } cases[] = {
        { "nothing sorted", 0, 0, "Projects", true, false, false },
        { "the focused item sorted", 100, 0, "Projects", false, false, true },
        { "another item sorted", 0, 203, "Projects", true, false, false },
        { "every item by one mode", 104, 104, "Plan", false, true, false },
        { "every item, by two modes", 104, 200, "Archive", false, false, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both modes are written in each pass because the document is opened once and would
        // otherwise carry values over from the case before.
        node(QStringLiteral("Projects"))->item.ChildSortMode = c.projectsMode;
        node(QStringLiteral("Archive"))->item.ChildSortMode = c.archiveMode;
        focus(QString::fromLatin1(c.focused));
        const TAutomaticSortState state = sorting().automaticSortState();
        EXPECT_EQ(state.switchedOff, c.switchedOff);
        EXPECT_EQ(state.everything, c.everything);
        EXPECT_EQ(state.subItems, c.subItems);
    }
}

// Letters A to Z are compared as capitals: "_" is 95, which is above "A" (65) though below "a"
// (97), so it sorts after "a". Accented letters are not folded, so é (233) stays above É (201). A
// prefix sorts before the longer text.
TEST(OutlineSortingText, LettersAToZCompareWithoutCaseAndOtherCharactersByCode)
{
    const struct
    {
        const char16_t *a;
        const char16_t *b;
        int order;
    } pairs[] = { { u"abc", u"ABC", 0 }, { u"a", u"B", -1 }, { u"Z", u"a", 1 }, { u"ab", u"abc", -1 },
        { u"_", u"a", 1 }, { u"é", u"É", 1 }, { u"", u"", 0 } };
    for (const auto &pair : pairs) {
        const int order = TOutlineSorting::compareText(QString::fromUtf16(pair.a), QString::fromUtf16(pair.b));
        // Reduces the result to -1, 0 or 1, since the sign matters and not the size of the number.
        EXPECT_EQ((order > 0) - (order < 0), pair.order) << QString::fromUtf16(pair.a).toStdString();
    }
}

} // namespace

namespace {

// Searches the direct entries alone and returns the first with that caption and a menu of its own,
// or null. The caption must match exactly, including any "&" that marks a shortcut letter.
QMenu *subMenu(const QMenu &menu, const QString &caption)
{
    for (QAction *entry : menu.actions())
        if (entry->menu() && entry->text() == caption)
            return entry->menu();
    return nullptr;
}

// Leaves separators out, so that lists of captions can be compared without regard to the grouping.
QStringList captionsOf(const QMenu &menu)
{
    QStringList captions;
    for (QAction *entry : menu.actions())
        if (!entry->isSeparator())
            captions << entry->text();
    return captions;
}

} // namespace

TEST_F(OutlineSortingTest, TheNavigatorSortsFromSubMenusThatSayWhatTheySortAndAscendingSortsByNameAtFirst)
{
    openProjects();
    QMenu *navigator = nullptr;
    for (QAction *entry : window->menuBar()->actions())
        if (entry->text() == QLatin1String("&Navigator"))
            navigator = entry->menu();
    ASSERT_NE(navigator, nullptr);
    const QStringList top = captionsOf(*navigator);
    EXPECT_EQ(top.count(QStringLiteral("Ascending Order (A to Z)")), 0) << "no bare entries that look alike";
    QMenu *allItems = subMenu(*navigator, QStringLiteral("Sort All Outline Items"));
    ASSERT_NE(allItems, nullptr);
    ASSERT_NE(subMenu(*navigator, QStringLiteral("Sort Sub-Items")), nullptr);
    QMenu *automatic = subMenu(*navigator, QStringLiteral("Automatic Sorting"));
    ASSERT_NE(automatic, nullptr);
    EXPECT_EQ(captionsOf(*automatic),
        (QStringList { "Switch Off Automatic Sorting", "Always Sort Everything by", "Always Sort Sub-Items by" }));
    EXPECT_TRUE(top.contains(QStringLiteral("Sort All Outline Items"))) << "its caption is its own";

    // popup() returns at once, unlike exec(), so the test can go on to look at the entries while
    // the menu is open.
    allItems->popup(QPoint(0, 0));
    QAction *ascending = nullptr;
    for (QAction *entry : allItems->actions())
        if (entry->text() == QLatin1String("Ascending Order (A to Z)"))
            ascending = entry;
    // The entry must be the window's own action object. That is why triggering the action by its
    // name further down stands for choosing this entry.
    ASSERT_EQ(ascending, window->action(QStringLiteral("qbaSortOutlineAllItemsA")));
    allItems->close();
    EXPECT_EQ(header()->sortIndicatorSection(), -1) << "no sort column chosen yet";
    // No column has been chosen so far, so the command has to fall back on the name column, which
    // then becomes the current sort column.
    trigger("qbaSortOutlineAllItemsA");
    EXPECT_EQ(childNames(), (Names { "Inbox", "Letter", "Projects" }));
    EXPECT_EQ(sorting().sortColumn(), OutlineColumn::Name);
    EXPECT_TRUE(window->IsModified());
}

TEST_F(OutlineSortingTest, ByColumnEntriesOfTheContextMenusSortSubMenusSortAndAutomaticSortingShowsTheTick)
{
    openProjects();
    focus(QStringLiteral("Projects"));
    window->updateActions();
    const QString byName
        = QStringLiteral("by ") + window->outlineModel().headerData(OutlineColumn::Name, Qt::Horizontal).toString();
    // Right click on the tree, then a click on each entry of the path, the last one in its sub-menu.
    const auto choose = [this](const QStringList &path) {
        // Returns the captions that were really found and clicked. Comparing this with the path
        // shows how far the walk came when a menu or an entry is missing.
        QWidget *viewport = window->vst()->viewport();
        const QPoint point(10, 5);
        QContextMenuEvent click(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &click);
        // The event is handled before sendEvent returns, so the context menu is already the active
        // popup. The cast gives null if nothing or something else opened, and the loop then ends
        // with an empty list.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QStringList seen;
        for (const QString &caption : path) {
            if (!menu)
                return seen;
            QAction *entry = nullptr;
            for (QAction *candidate : menu->actions())
                if (candidate->text() == caption)
                    entry = candidate;
            if (!entry)
                return seen;
            seen << caption;
            // actionGeometry is in the coordinates of the menu that holds the entry, so the click
            // has to go to that same menu.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
            // A sub-menu may open with a delay, so the walk waits for it before looking inside. If
            // it never shows, the parent menu is searched for the next caption instead. The last
            // entry has no sub-menu, and its click carries out the command.
            if (entry->menu() && QTest::qWaitFor([entry] { return entry->menu()->isVisible(); }))
                menu = entry->menu();
        }
        if (QWidget *open = QApplication::activePopupWidget())
            open->close();
        return seen;
    };
    const QStringList sortSub { QStringLiteral("Sort Sub-Items"), byName };
    EXPECT_EQ(choose(sortSub), sortSub);
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Archive", "Budget", "Plan" }));
    EXPECT_EQ(node(QStringLiteral("Projects"))->item.ChildSortMode, 100);
    EXPECT_TRUE(window->IsModified());

    const QStringList sortAll { QStringLiteral("Sort All Outline Items"), byName };
    // This sorts the top level and leaves the mode 100 on "Projects", on which the tick checked at
    // the end depends.
    EXPECT_EQ(choose(sortAll), sortAll);
    EXPECT_EQ(childNames(), (Names { "Inbox", "Letter", "Projects" }));

    // The "Automatic Sorting" sub-menu, opened with the mouse, ticks what the items hold now.
    bool ticked = false;
    QWidget *viewport = window->vst()->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 5), viewport->mapToGlobal(QPoint(10, 5)));
    QApplication::sendEvent(viewport, &click);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QMenu *automaticMenu = subMenu(*menu, QStringLiteral("Automatic Sorting"));
    ASSERT_NE(automaticMenu, nullptr);
    // A sub-menu is represented in its parent by its menuAction, whose rectangle tells where to
    // click.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(automaticMenu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([automaticMenu] { return automaticMenu->isVisible(); }));
    // The tick is read after the sub-menu has become visible, so it is the state that a user would
    // see.
    for (QAction *entry : automaticMenu->actions())
        if (entry->text() == QLatin1String("Always Sort Sub-Items by"))
            ticked = entry->isChecked();
    EXPECT_TRUE(ticked) << "the focused item keeps its children sorted";
    menu->close();
}
