// The side panels: the navigator and tools hosts with their tab strips, the panel commands, floating, docking and
// joining a host.
#include "chrometestwindow.h"
#include "ui/zarntabset.h"

#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using ChromeFixture::ChromeTestWindow;

// Fixture for the panel tests. Each test gets a freshly started window of its own, so panels that
// one test closes, floats or moves do not carry over to the next. Tests act through the window's
// commands or its docks object, then compare what the two hosts show with the panels' own State.
class DockPanels : public ::testing::Test
{
protected:
    void SetUp() override { window.start(); }

    // The captions in strip order. A tab can stay in the strip with Visible off, so count() alone
    // would not tell what the user sees.
    QStringList tabs(THostPanel &host) const
    {
        QStringList captions;
        for (int i = 0; i < host.tabs().count(); ++i)
            if (host.tabs().tab(i).Visible)
                captions << host.tabs().tab(i).Caption;
        return captions;
    }
    // A negative TabIndex means no tab is selected. It gives an empty string here, since tab()
    // needs a real index.
    QString selectedTool() const
    {
        const TzarnTabset &strip = window.docks.tools().tabs();
        return strip.TabIndex() < 0 ? QString() : strip.tab(strip.TabIndex()).Caption;
    }
    // Takes the panel's object name, not its tab caption; the two differ, as with "dpFiles" under
    // "Reopen" or "dpShapeProps" under "Draw".
    bool shown(const char *name) { return window.docks.isPanelShown(window.panel(name)); }

    // Must stay declared ahead of the two references below: members are initialised in declaration
    // order, and both are bound to hosts reached through this window.
    ChromeTestWindow window;
    THostPanel &navigator = window.docks.navigator();
    THostPanel &tools = window.docks.tools();
};

TEST_F(DockPanels, TheWindowStartsWithTheOutlineInTheNavigatorAndTheFirstToolTabShown)
{
    EXPECT_EQ(tabs(navigator), QStringList({ "Outline", "Reopen", "Search", "Bookmarks", "Phrases", "Explorer" }));
    EXPECT_EQ(tabs(tools), QStringList({ "Draw", "Painting", "Styles", "Anchors", "Hyperlinks", "Table" }));
    EXPECT_TRUE(shown("dpOutline"));
    EXPECT_FALSE(shown("dpFiles"));
    EXPECT_EQ(selectedTool(), QStringLiteral("Draw"));
    EXPECT_TRUE(shown("dpShapeProps"));
    EXPECT_TRUE(navigator.isVisible());
    EXPECT_TRUE(tools.isVisible());
    EXPECT_TRUE(window.action("qbaShowPanelOutline").isChecked());
    EXPECT_FALSE(window.action("qbaShowPanelFiles").isChecked());
}

// A docked panel's command does not toggle: a second trigger leaves the panel shown, unlike the
// floating panel in the next test.
TEST_F(DockPanels, BookmarksBringsItsTabForwardAndFocusesTheListAndAgainOnlyFocuses)
{
    window.activateWindow();
    window.action("qbaShowPanelBookmarks").trigger();
    EXPECT_TRUE(shown("dpBookmarks"));
    EXPECT_FALSE(shown("dpOutline"));
    EXPECT_EQ(navigator.tabs().tab(navigator.tabs().TabIndex()).Caption, QStringLiteral("Bookmarks"));
    EXPECT_EQ(QApplication::focusWidget(), window.panel("dpBookmarks").content());

    window.panel("dpOutline").content()->setFocus();
    window.action("qbaShowPanelBookmarks").trigger();
    EXPECT_TRUE(shown("dpBookmarks"));
    EXPECT_EQ(QApplication::focusWidget(), window.panel("dpBookmarks").content());
    // Triggering a checkable action can flip its own mark, so after two triggers the mark proves
    // something only once the window has settled and matched it to the panel.
    window.settle();
    EXPECT_TRUE(window.action("qbaShowPanelBookmarks").isChecked());
}

// While the panel floats, its command works as a switch: the first trigger hides it and sets
// psClosed, the second shows it and sets psListed again.
TEST_F(DockPanels, AFloatingPanelTogglesWithItsCommandAndHidingMarksItClosed)
{
    TDockPanel &phrases = window.panel("dpCommonPhrases");
    ASSERT_TRUE(window.docks.moveTo(phrases, TPanelPlace::Floating));
    EXPECT_TRUE(phrases.isFloating());
    EXPECT_FALSE(tabs(navigator).contains(QStringLiteral("Phrases")));
    window.action("qbaShowPanelCommons").trigger();
    EXPECT_FALSE(shown("dpCommonPhrases"));
    EXPECT_EQ(phrases.State, psClosed);
    window.action("qbaShowPanelCommons").trigger();
    EXPECT_TRUE(shown("dpCommonPhrases"));
    window.docks.ShowDockPanel(QStringLiteral("Phrases"), phrases, true);
    EXPECT_TRUE(shown("dpCommonPhrases")) << "forced, a shown panel stays shown";
    EXPECT_EQ(phrases.State, psListed);
}

// A host shows one of its panels at a time, so closing the shown one needs a successor; in the
// navigator that is the outline. The closed panel's tab goes too, and its command brings both
// back.
TEST_F(DockPanels, ClosingThePanelShownInTheNavigatorShowsTheOutline)
{
    window.action("qbaShowPanelFiles").trigger();
    ASSERT_TRUE(shown("dpFiles"));
    window.docks.HideDockPanel(QStringLiteral("Reopen"), window.panel("dpFiles"));
    EXPECT_FALSE(shown("dpFiles"));
    EXPECT_TRUE(shown("dpOutline"));
    EXPECT_EQ(window.panel("dpFiles").State, psClosed);
    EXPECT_FALSE(tabs(navigator).contains(QStringLiteral("Reopen")));
    window.action("qbaShowPanelFiles").trigger();
    EXPECT_TRUE(shown("dpFiles"));
    EXPECT_TRUE(tabs(navigator).contains(QStringLiteral("Reopen")));
}

TEST_F(DockPanels, ClosingAToolPanelSelectsTheNextToolTabOrTheFirstAfterTheLast)
{
    const struct
    {
        const char *closed;
        const char *caption;
        const char *selected;
    } cases[] = {
        { "dpStyles", "Styles", "Anchors" },
        { "dpTableProps", "Table", "Draw" },
    };
    // The cases build on each other. With all six tabs, closing "Styles" selects its right
    // neighbour "Anchors". "Styles" is still closed in the second round, where "Table" is last and
    // has no neighbour to the right, so the choice wraps to "Draw".
    for (const auto &c : cases) {
        window.docks.SelectToolTabByName(QString::fromLatin1(c.caption));
        ASSERT_TRUE(shown(c.closed)) << c.closed;
        window.docks.HideDockPanel(QString::fromLatin1(c.caption), window.panel(c.closed));
        EXPECT_FALSE(shown(c.closed));
        EXPECT_EQ(selectedTool(), QString::fromLatin1(c.selected)) << c.closed;
        EXPECT_FALSE(tabs(tools).contains(QString::fromLatin1(c.caption)));
        EXPECT_EQ(window.panel(c.closed).State, psClosed);
    }
}

TEST_F(DockPanels, AToolPanelClosedOrShownOnlyWhenNeededGetsNoToolTab)
{
    window.panel("dpStyles").State = psClosed;
    window.panel("dpAnchors").State = psAutoShown;
    // Writing State directly does not go through the docks, so the strip is rebuilt before it is
    // read. Of the six tabs, the psClosed and the psAutoShown one drop out and four remain.
    window.docks.RebuildToolTabs();
    EXPECT_EQ(tabs(tools), QStringList({ "Draw", "Painting", "Hyperlinks", "Table" }));
}

TEST_F(DockPanels, AClosedToolPanelComesBackThroughItsCommand)
{
    window.panel("dpStyles").State = psClosed;
    window.docks.RebuildToolTabs();
    window.action("qbaShowPanelStyles").trigger();
    EXPECT_TRUE(shown("dpStyles"));
    EXPECT_EQ(selectedTool(), QStringLiteral("Styles"));
    EXPECT_EQ(window.panel("dpStyles").State, psListed);
}

TEST_F(DockPanels, ASingleToolTabIsSelectedAndItsPanelShown)
{
    // Five of the six tool panels are closed by State alone, with no RebuildToolTabs call, so
    // selectFirstToolTab itself has to leave out their tabs.
    for (const char *name : { "dpHyperlinks", "dpAnchors", "dpStyles", "dpPaintingProps", "dpShapeProps" })
        window.panel(name).State = psClosed;
    window.docks.selectFirstToolTab();
    EXPECT_EQ(tabs(tools), QStringList({ "Table" }));
    EXPECT_TRUE(shown("dpTableProps"));
}

TEST_F(DockPanels, ToolTabChangesAtTheStartAreNotRememberedButTheUsersAre)
{
    // Declared before the window whose callback writes to it, so it is destroyed after that
    // window.
    QStringList remembered;
    // A second window is needed because the fixture's has already started, while the callback and
    // the last tab must be in place before start().
    ChromeTestWindow other;
    other.docks.rememberToolTab = [&remembered](const QString &caption) { remembered << caption; };
    other.lastToolTab = QStringLiteral("Styles");
    other.start();
    EXPECT_TRUE(remembered.isEmpty());
    EXPECT_EQ(other.docks.tools().tabs().tab(other.docks.tools().tabs().TabIndex()).Caption, QStringLiteral("Styles"));
    // Stands for the user's choice: the same strip change that went unreported during start() now
    // reaches the callback, once.
    other.docks.tools().tabs().setTabIndex(other.docks.tools().tabs().indexOf(QStringLiteral("Anchors")));
    EXPECT_EQ(remembered, QStringList({ "Anchors" }));
    EXPECT_TRUE(other.docks.isPanelShown(other.panel("dpAnchors")));
}

TEST_F(DockPanels, APanelDroppedOnAHostJoinsItAndGetsItsTabAtOnce)
{
    TDockPanel &search = window.panel("dpSearch");
    window.docks.moveTo(search, TPanelPlace::Floating);
    // The drop position is in screen coordinates; the middle of the tools host is well clear of
    // its borders.
    const QPoint overTools = tools.mapToGlobal(tools.rect().center());
    EXPECT_TRUE(window.docks.dropCaption(search, overTools));
    EXPECT_TRUE(tools.contains(&search));
    EXPECT_TRUE(tabs(tools).contains(QStringLiteral("Search")));
    EXPECT_EQ(window.docks.CurrentToolsPanelName, QStringLiteral("Search"));
    EXPECT_TRUE(shown("dpSearch"));
    EXPECT_EQ(search.place(), TPanelPlace::Tools);
}

TEST_F(DockPanels, APanelLeavingAHostLosesItsTabAtOnce)
{
    window.docks.moveTo(window.panel("dpStyles"), TPanelPlace::Right);
    EXPECT_FALSE(tabs(tools).contains(QStringLiteral("Styles")));
    EXPECT_TRUE(shown("dpStyles"));
    EXPECT_EQ(window.dockWidgetArea(&window.panel("dpStyles")), Qt::RightDockWidgetArea);
}

// A refused drop also leaves the current panel name unset, where an accepted one records the
// dropped panel's caption. The six navigator tabs are those of the start.
TEST_F(DockPanels, TheHostsNeverJoinEachOther)
{
    EXPECT_FALSE(window.docks.requestDock(navigator, tools));
    EXPECT_FALSE(window.docks.dropCaption(tools, navigator.mapToGlobal(navigator.rect().center())));
    EXPECT_TRUE(window.docks.CurrentNavPanelName.isEmpty());
    EXPECT_EQ(tabs(navigator).size(), 6);
}

// The refused move must change nothing: the panel stays in the navigator and can still be floated
// from there.
TEST_F(DockPanels, APanelThatMayNotDockStaysOffTheEdges)
{
    TDockPanel &explorer = window.panel("dpArt");
    EXPECT_FALSE(window.docks.moveTo(explorer, TPanelPlace::Left));
    EXPECT_TRUE(navigator.contains(&explorer));
    EXPECT_TRUE(window.docks.moveTo(explorer, TPanelPlace::Floating));
}

TEST_F(DockPanels, ShowDockedPanelHeadersHoldsForAPanelDockedAgainAfterFloating)
{
    TDockPanel &styles = window.panel("dpStyles");
    window.docks.moveTo(styles, TPanelPlace::Left);
    EXPECT_FALSE(styles.captionShown());
    window.docks.setShowCaptionsWhenDocked(true);
    EXPECT_TRUE(styles.captionShown());
    window.docks.setShowCaptionsWhenDocked(false);
    // The setting is off again here, so the caption shown next comes from floating alone and has
    // to vanish once the panel docks on the right.
    window.docks.moveTo(styles, TPanelPlace::Floating);
    EXPECT_TRUE(styles.captionShown()) << "a floating panel always shows its caption";
    window.docks.moveTo(styles, TPanelPlace::Right);
    EXPECT_FALSE(styles.isFloating());
    EXPECT_FALSE(styles.captionShown());
}

TEST_F(DockPanels, AHostWithNothingToShowIsHidden)
{
    for (const char *caption : { "Draw", "Painting", "Styles", "Anchors", "Hyperlinks", "Table" }) {
        const QString text = QString::fromLatin1(caption);
        // The page is looked up before the panel is hidden, because hiding takes the tab away and
        // the caption would no longer lead to it.
        TDockPanel *page = tools.pageOfTab(tools.tabs().indexOf(text));
        ASSERT_NE(page, nullptr) << caption;
        window.docks.SelectToolTabByName(text);
        window.docks.HideDockPanel(text, *page);
    }
    EXPECT_FALSE(tools.isVisible());
    window.action("qbaShowPanelAnchors").trigger();
    EXPECT_TRUE(tools.isVisible());
    EXPECT_TRUE(shown("dpAnchors"));
}

// The items are read by position: 0 closes, 1 moves to the navigator, 2 moves to the tools, 3 is
// the always-floating mark. The move to the host a panel is already in is hidden, while closing is
// merely disabled for a panel inside a host.
TEST_F(DockPanels, ThePanelMenuOffersWhatEachPanelCanDo)
{
    const struct
    {
        const char *panel;
        TPanelPlace place;
        bool close, toNavigator, toTools, alwaysFloating;
    } cases[] = {
        { "dpBookmarks", TPanelPlace::Navigator, false, false, true, false },
        { "dpStyles", TPanelPlace::Tools, false, true, false, false },
        { "dpHyperlinks", TPanelPlace::Left, true, true, true, false },
        { "dpArt", TPanelPlace::Floating, true, true, true, true },
    };
    for (const auto &c : cases) {
        TDockPanel &panel = window.panel(c.panel);
        window.docks.moveTo(panel, c.place);
        QMenu menu;
        window.docks.fillPanelMenu(menu, panel);
        const QList<QAction *> items = menu.actions();
        ASSERT_EQ(items.size(), 5);
        EXPECT_EQ(items[0]->isEnabled(), c.close) << c.panel;
        EXPECT_EQ(items[1]->isVisible(), c.toNavigator) << c.panel;
        EXPECT_EQ(items[2]->isVisible(), c.toTools) << c.panel;
        EXPECT_EQ(items[3]->isChecked(), c.alwaysFloating) << c.panel;
    }
    QMenu menu;
    // Still docked on the left from the third case above, so the move to the navigator is on
    // offer.
    TDockPanel &hyperlinks = window.panel("dpHyperlinks");
    window.docks.fillPanelMenu(menu, hyperlinks);
    menu.actions()[1]->trigger();
    EXPECT_TRUE(navigator.contains(&hyperlinks));
    EXPECT_TRUE(tabs(navigator).contains(QStringLiteral("Hyperlinks")));
    EXPECT_TRUE(shown("dpHyperlinks"));
}

TEST_F(DockPanels, TheShowTabPanelMenuListsTheNavigatorTabsAndPlacesTheNavigator)
{
    QMenu menu;
    window.docks.fillShowTabPanelMenu(menu);
    QStringList captions;
    for (QAction *item : menu.actions())
        captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(captions,
        QStringList({ "Outline", "Reopen", "Search", "Bookmarks", "Phrases", "Explorer", "-", "Dock on Left",
            "Dock on Right", "Undock" }));
    menu.actions()[2]->trigger();
    EXPECT_TRUE(shown("dpSearch"));
    // Six tabs take positions 0 to 5, the separator 6 and "Dock on Left" 7, which makes 8 "Dock on
    // Right".
    menu.actions()[8]->trigger();
    EXPECT_EQ(window.dockWidgetArea(&navigator), Qt::RightDockWidgetArea);
}

} // namespace
