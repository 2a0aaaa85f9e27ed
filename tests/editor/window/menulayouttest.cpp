// The main menu bar and toolbars as lists of command names, the category menus and the context toolbars.
#include "editor/window/menulayout.h"
#include "chrometestwindow.h"
#include "support/testoutput.h"
#include "ui/zarntabset.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <map>

#include <gtest/gtest.h>

namespace {

using ChromeFixture::ChromeTestWindow;

// Walks both layout tables and looks each name up in the started-up window's `actions`. The entry
// "-" is the one name let through without a command, in menus and toolbars alike. A name that
// fails is reported with the menu or toolbar holding it, and the walk goes on, so one run lists
// them all.
TEST(MenuLayout, EveryNameInTheMenusAndToolbarsIsARegisteredCommand)
{
    ChromeTestWindow window(false);
    for (const TMenuLayout &menu : MainMenuLayout) {
        for (const char *name : menu.items)
            EXPECT_TRUE(std::string_view(name) == "-" || window.actions.contains(name)) << menu.caption << ": " << name;
        // The first character decides: an empty string means the menu has no category command to
        // look up. The pointer is read without a null test, so a row without one must hold "" and
        // not null.
        if (*menu.categoryAction) {
            EXPECT_TRUE(window.actions.contains(menu.categoryAction)) << menu.categoryAction;
        }
    }
    for (const TToolBarLayout &toolBar : ToolBarLayouts)
        for (const char *name : toolBar.items)
            EXPECT_TRUE(std::string_view(name) == "-" || window.actions.contains(name)) << toolBar.name << ": " << name;
}

TEST(MenuLayout, TheMenuBarAndTheToolbarsCarryTheirNamesAndCaptions)
{
    ChromeTestWindow window(false);
    QStringList menus;
    for (QAction *menu : window.menuBar()->actions())
        menus << menu->text();
    // Compares the whole list, so order, number and the place of the ampersand all count:
    // "Noteboo&k" with its mark moved would fail as surely as a missing menu.
    EXPECT_EQ(menus,
        QStringList({ "&File", "&Edit", "&View", "&Search", "&Navigator", "Noteboo&k", "&Insert", "Fo&rmat", "&Table",
            "&Drawing", "Sh&ape", "I&mage", "&Painting", "T&ools", "&Bookmarks", "&Window", "&Help" }));
    const std::pair<const char *, const char *> sampled[]
        = { { "tbMain", "Main" }, { "tbParagraph", "Paragraph Format" }, { "tbDrawingOptions", "Drawing View Options" },
              { "tbStatusBarTools", "StatusBar Tools" }, { "tbArt", "Art Explorer" } };
    for (const auto &[name, caption] : sampled) {
        const QToolBar *toolBar = window.frame.toolBar(QString::fromLatin1(name));
        // Stops the test on an unknown name, because the next line reads through the pointer.
        ASSERT_NE(toolBar, nullptr) << name;
        EXPECT_EQ(toolBar->windowTitle(), QString::fromLatin1(caption));
    }
    // findChildren() also searches nested children, so a toolbar inside another widget of the
    // window counts as well: 22 + 1 = 23.
    EXPECT_EQ(window.findChildren<QToolBar *>().size(), 23); // the 22 and the helper bar
    EXPECT_EQ(window.action("qbaShowPanelFiles").text(), QStringLiteral("Recently Opened Files"));
    EXPECT_EQ(window.action("qbaShowPanelStyles").text(), QStringLiteral("Text and Paragraph Styles"));
    EXPECT_EQ(window.action("qbaAutoHideToolbars").text(), QStringLiteral("Auto Hide Toolbars"));
}

TEST(MenuLayout, EveryMenuOfTheMenuBarHasAnAltLetterOfItsOwn)
{
    // Keyed by the lower-case accelerator; the value is the caption that claimed the letter first.
    std::map<QChar, QString> letters;
    for (const TMenuLayout &menu : MainMenuLayout) {
        const QString caption = QString::fromLatin1(menu.caption);
        const qsizetype marked = caption.indexOf(QLatin1Char('&'));
        // indexOf() gives -1 for a caption without a mark. Going on would then take the letter at
        // -1 + 1 = 0, the caption's first, as if it were the accelerator.
        ASSERT_GE(marked, 0) << menu.caption;
        // The letter after the mark: in "Noteboo&k" the mark is at 7 and the letter at 8, k. Lower
        // case makes "&File" and a caption marked "&f" clash, as Alt does not tell them apart.
        const QChar letter = caption.at(marked + 1).toLower();
        // emplace() leaves an existing entry alone and returns false in `second`, so on a clash
        // `letters[letter]` in the message still names the earlier menu.
        EXPECT_TRUE(letters.emplace(letter, caption).second)
            << menu.caption << " shares Alt+" << QString(letter).toStdString() << " with "
            << letters[letter].toStdString();
    }
}

// Checks the menus right after start(), with no item put into the state. The visible flag of a
// menu's action tells whether the menu bar offers it, not whether the menu is dropped down.
TEST(MenuLayout, TheImageMenuShowsAlwaysAndACategoryMenuOnlyWithItsCategory)
{
    ChromeTestWindow window(false);
    window.start();
    EXPECT_FALSE(window.frame.menu(QStringLiteral("Fo&rmat"))->menuAction()->isVisible());
    EXPECT_TRUE(window.frame.menu(QStringLiteral("I&mage"))->menuAction()->isVisible());
    EXPECT_TRUE(window.frame.menu(QStringLiteral("&File"))->menuAction()->isVisible());
}

// Sets the editor state by hand for each row, lets the window settle and reads which menus are
// offered. The bookmarks menu needs both a data file and its panel: the first row lacks the file,
// the last one the panel, and both expect it hidden.
TEST(MenuLayout, CategoryMenusFollowTheShownItemAndTheFocus)
{
    const struct
    {
        const char *what;
        int kind;
        // Separates the two note rows: with kind 2 in both, Insert is expected only where this is
        // true.
        bool noteFocused;
        bool dataFile;
        bool bookmarksPanel;
        // The expected visibility; the fields above are the state that leads to it.
        bool notebook, insert, bookmarks;
    } cases[] = {
        { "nothing shown", -1, false, false, true, false, false, false },
        { "notebook", 0, false, true, true, true, false, true },
        { "note, outline focused", 2, false, true, true, false, false, true },
        { "note, editor focused", 2, true, true, true, false, true, true },
        { "drawing", 5, false, true, true, false, false, true },
        { "bookmarks panel hidden", 2, false, true, false, false, false, false },
    };
    ChromeTestWindow window(false);
    window.start();
    for (const auto &c : cases) {
        // Clears what the previous row left, so a field that a row does not set has its default
        // value.
        window.state = {};
        window.state.ShownItemKind = c.kind;
        window.state.NoteFocused = c.noteFocused;
        window.state.DataFile = c.dataFile;
        window.state.BookmarksPanelShown = c.bookmarksPanel;
        window.settle();
        // The notebook category is read from its command's own action, not from a menu looked up
        // by caption like the others.
        EXPECT_EQ(window.action("actNotebook").isVisible(), c.notebook) << c.what;
        EXPECT_EQ(window.frame.menu(QStringLiteral("&Insert"))->menuAction()->isVisible(), c.insert) << c.what;
        EXPECT_EQ(window.frame.menu(QStringLiteral("&Bookmarks"))->menuAction()->isVisible(), c.bookmarks) << c.what;
        // Holds for all rows, also with nothing shown, so hiding category menus must not reach
        // this one.
        EXPECT_TRUE(window.frame.menu(QStringLiteral("&Window"))->menuAction()->isVisible()) << c.what;
    }
}

// Calls contextToolBarsShown() on plain states, without a window. The "painting" row and the last
// row both have a painting available, yet tbPainting is expected only with kind 4; with kind 3
// just tbDrawingOptions remains.
TEST(ContextToolbars, EachFollowsTheShownItemKindAndWhatCanBeWorkedOn)
{
    const struct
    {
        const char *what;
        // A plain function pointer: the lambdas in the table must capture nothing to convert to
        // it.
        void (*change)(TEditorState &);
        // Compared as a vector, so the order of the names matters as well as the names.
        std::vector<QString> shown;
    } cases[] = {
        { "nothing", [](TEditorState &) {}, {} },
        { "notebook", [](TEditorState &s) { s.ShownItemKind = 0; }, { "tbNoteBookTools" } },
        { "note", [](TEditorState &s) { s.ShownItemKind = 2; }, { "tbInsertTools", "tbParagraph" } },
        { "note, caret in a table", [](TEditorState &s) { s.ShownItemKind = 2, s.CaretInTable = true; },
            { "tbInsertTools", "tbParagraph", "tbTable" } },
        { "note with a drawing at the caret", [](TEditorState &s) { s.ShownItemKind = 2, s.DrawingAvailable = true; },
            { "tbDrawing", "tbShape", "tbDrawingOptions", "tbInsertTools", "tbParagraph" } },
        { "drawing", [](TEditorState &s) { s.ShownItemKind = 5, s.DrawingAvailable = true; },
            { "tbDrawing", "tbShape", "tbDrawingOptions" } },
        { "painting", [](TEditorState &s) { s.ShownItemKind = 4, s.PaintingAvailable = true; },
            { "tbDrawingOptions", "tbPainting" } },
        { "image", [](TEditorState &s) { s.ShownItemKind = 3, s.ImageAvailable = true; }, { "tbDrawingOptions" } },
        { "a canvas without a painting or note shown",
            [](TEditorState &s) { s.ShownItemKind = 3, s.PaintingAvailable = true; }, { "tbDrawingOptions" } },
    };
    for (const auto &c : cases) {
        // A new state per row. The first row changes nothing and expects an empty list, so the
        // default state must call for no toolbar.
        TEditorState state;
        c.change(state);
        EXPECT_EQ(contextToolBarsShown(state), c.shown) << c.what;
    }
}

// First shows that the toolbars follow a note, then switches auto hide off and moves to a
// notebook. With auto hide on that move would exchange the two toolbars; with it off both must
// stay as they were.
TEST(ContextToolbars, TheyShowAndHideWithTheItemOnlyWhileAutoHideIsOn)
{
    ChromeTestWindow window(false);
    window.start();
    QToolBar *notebookTools = window.frame.toolBar(QStringLiteral("tbNoteBookTools"));
    QToolBar *insertTools = window.frame.toolBar(QStringLiteral("tbInsertTools"));
    window.state.ShownItemKind = 2;
    window.settle();
    EXPECT_TRUE(insertTools->isVisible());
    EXPECT_FALSE(notebookTools->isVisible());

    window.action("qbaAutoHideToolbars").trigger();
    EXPECT_FALSE(window.autoHide);
    window.state.ShownItemKind = 0;
    window.settle();
    EXPECT_TRUE(insertTools->isVisible()) << "the user's arrangement stays";
    EXPECT_FALSE(notebookTools->isVisible());
    EXPECT_FALSE(window.action("qbaAutoHideToolbars").isChecked());
}

TEST(HelperBar, TheLogoCommandIsOnlyUsableWhileTheBarShows)
{
    ChromeTestWindow window(false);
    window.start();
    EXPECT_TRUE(window.action("qbaShowZarnLogo").isEnabled());
    EXPECT_TRUE(window.action("qbaShowZarnLogo").isChecked());
    // The bar is showing after start(), so this one trigger hides it; the logo command must then
    // be disabled as well.
    window.action("qbaShowZarnHelpBar").trigger();
    window.settle();
    EXPECT_FALSE(window.frame.helperBarShown());
    EXPECT_FALSE(window.action("qbaShowZarnHelpBar").isChecked());
    EXPECT_FALSE(window.action("qbaShowZarnLogo").isEnabled());
}

TEST(HelperBar, ItSitsAtTheRightEndBesideTheMenus)
{
    ChromeTestWindow window;
    window.start();
    for (const auto &[set, picture] :
        { std::pair { "qbaAdvanced", "chrome-advanced.png" }, std::pair { "qbaSimple", "chrome-simple.png" } }) {
        window.action(set).trigger();
        window.state.ShownItemKind = 2;
        window.settle();
        // Translates the bar's corner into the window's coordinates, as its own position is
        // relative to its parent.
        const QRect bar(window.frame.helperBar().mapTo(&window, QPoint(0, 0)), window.frame.helperBar().size());
        // QRect::right() is the last column inside the bar. In a window 1000 wide it must be at
        // least 992, which leaves at most 7 columns up to the last one, 999.
        EXPECT_GE(bar.right(), window.width() - 8) << set;
        // The bar's top must lie above the menu bar's lower edge, so a bar pushed into a row below
        // the menus fails.
        EXPECT_LT(bar.top(), window.menuBar()->height()) << set;
        window.grab().save(testOutputPath(QString::fromLatin1(picture)));
    }
}

TEST(ToolbarSets, EachSetChecksItselfBecomesCurrentAndPlacesItsToolbars)
{
    ChromeTestWindow window(false);
    window.start();
    window.action("qbaAdvanced").trigger();
    EXPECT_EQ(window.set, TToolBarSet::Advanced);
    EXPECT_TRUE(window.action("qbaAdvanced").isChecked());
    EXPECT_FALSE(window.action("qbaSimple").isChecked());
    EXPECT_TRUE(window.frame.toolBar(QStringLiteral("tbOutlineView"))->isVisible());
    EXPECT_EQ(window.frame.toolBar(QStringLiteral("tbMain"))->iconSize(), QSize(24, 24));
    // Tab 1 belongs to the Advanced set and tab 0 to Simple.
    EXPECT_EQ(window.frame.setTabs().TabIndex(), 1);

    window.action("qbaSimple").trigger();
    EXPECT_EQ(window.set, TToolBarSet::Simple);
    EXPECT_FALSE(window.frame.toolBar(QStringLiteral("tbOutlineView"))->isVisible());
    EXPECT_EQ(window.toolBarArea(window.frame.toolBar(QStringLiteral("tbStatusBarTools"))), Qt::BottomToolBarArea);
    // The key depends on the argument alone: Simple is current here, and the Advanced key is still
    // asked for and expected.
    EXPECT_EQ(toolBarSetKey(TToolBarSet::Advanced), QStringLiteral("ToolBarLayouts\\Advanced\\"));
}

TEST(ToolbarSets, LargeIconsSwitchesTheToolbarItWasOpenedOn)
{
    ChromeTestWindow window(false);
    window.start();
    QToolBar &main = *window.frame.toolBar(QStringLiteral("tbMain"));
    QMenu menu;
    window.frame.fillToolBarMenu(menu, main);
    // value(0) gives null for an empty menu where at(0) would not be allowed, so the next line can
    // report it.
    QAction *large = menu.actions().value(0);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->text(), QStringLiteral("Large Icons"));
    EXPECT_TRUE(large->isChecked());
    large->trigger();
    EXPECT_EQ(main.iconSize(), QSize(16, 16));
    EXPECT_EQ(window.frame.toolBar(QStringLiteral("tbOutlineBar"))->iconSize(), QSize(24, 24));
    // Fills the same menu again and fetches the first entry anew instead of using `large`, whose
    // action may not outlive the refill.
    window.frame.fillToolBarMenu(menu, main);
    EXPECT_FALSE(menu.actions().value(0)->isChecked());
}

TEST(ToolbarSets, TheSetTabsFollowTheCurrentSetAtStartWithoutSwitchingIt)
{
    ChromeTestWindow window(false);
    // Set before start(), so that the tabs have to pick up a set that is already current.
    window.set = TToolBarSet::Advanced;
    int switches = 0;
    window.updater.setWindowStep([&](const TEditorState &) {});
    // Connected before start(), so a tab click signalled during the start would be counted.
    QObject::connect(&window.frame.setTabs(), &TzarnTabset::tabClicked, [&switches] { ++switches; });
    window.start();
    EXPECT_EQ(window.frame.setTabs().TabIndex(), 1);
    EXPECT_EQ(switches, 0);
    // The other direction: changing the tab from code has to switch the set and check its command.
    window.frame.setTabs().setTabIndex(0);
    EXPECT_EQ(window.set, TToolBarSet::Simple);
    EXPECT_TRUE(window.action("qbaSimple").isChecked());
}

} // namespace
