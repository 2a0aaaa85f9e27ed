// The editor window's frame as a user reaches it: the panels' close buttons and menus, the hosts' menus, the
// document tabs' places, toolbar rows that keep the page still, the outline's display menus, the settings that
// take effect at once, and the commands that follow what they act on.
#include "editor/drawing/drawingpage.h"
#include "editor/files/filesexplorerpanel.h"
#include "editor/format/fontboxes.h"
#include "editor/history/historyarea.h"
#include "editor/links/notehyperlinks.h"
#include "editor/note/notepage.h"
#include "editor/note/noteruler.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/outline/outlineviewoptions.h"
#include "editor/pages/itemheader.h"
#include "editor/paint/paintingpage.h"
#include "editor/paint/paintingpanel.h"
#include "editor/search/searcharea.h"
#include "editor/search/searchpanel.h"
#include "editor/window/docklayer.h"
#include "editor/window/editortrayicon.h"
#include "editor/window/hostpanel.h"
#include "editor/window/windowframe.h"
#include "editortesthelpers.h"
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "pagecontent/paintcanvas/paintcanvas.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "support/drawingfixtures.h"
#include "ui/mouseevents.h"
#include "ui/textcolorbar.h"
#include "ui/tooltipswitch.h"
#include "ui/zarntabset.h"
#include "windowdriving.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

namespace {

// The helpers work the way a hand would, through menus, buttons and tabs, and then let pending
// events run so that checks see the finished state. Menus are driven by arming a choice before the
// click that opens them, because a menu may run its own event loop inside that click and nothing
// after it would get a turn.
class FrameReach : public EditorWindowTest
{
protected:
    TMainEditor &openEveryKind()
    {
        return openWindow(writeDataFile(QStringLiteral("every.qbx"), EditorFixture::everyKind()));
    }

    // The name must be that of an existing panel, as the result is dereferenced unchecked.
    TDockPanel &panel(const char *name) const { return *window->docks().panel(QString::fromLatin1(name)); }
    bool shown(const char *name) const { return window->docks().isPanelShown(panel(name)); }

    // The caption is the menu's title with its ampersand, such as "&View".
    QMenu &menu(const char *caption) const { return *window->frame().menu(QString::fromUtf8(caption)); }

    // The names of a menu's entries as it shows them after opening: commands by name, submenus by title.
    static QStringList entries(QMenu &menu)
    {
        // Emitted by hand, so whatever the menu prepares on opening is done without a pop-up on
        // the screen.
        emit menu.aboutToShow();
        QStringList names;
        // A submenu counts by its title even if its action has a name. An entry without an object
        // name, such as "Undock", falls back to its text, so one list can mix captions with
        // command names.
        for (const QAction *entry : menu.actions()) {
            if (entry->isSeparator())
                names << QStringLiteral("-");
            else if (entry->menu())
                names << entry->menu()->title();
            else
                names << (entry->objectName().isEmpty() ? entry->text() : entry->objectName());
        }
        return names;
    }

    // The entry reached through the window's menu bar: the menu's title clicked, the entry reached with the keys.
    void choose(const QStringList &captions) const
    {
        // Brings the enabled states up to date first, since an entry still disabled from an
        // earlier state could not be chosen.
        window->updateActions();
        EXPECT_TRUE(WindowDriving::chooseFromMenu(*window, captions));
        QCoreApplication::processEvents();
    }

    // The command chosen where a user finds it: its menu bar entry, or its button on a shown tool bar.
    void chooseCommand(const char *name) const
    {
        // The same refresh as for menus, as the command may be reached through its menu entry or
        // through a button.
        window->updateActions();
        EXPECT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QString::fromLatin1(name)))) << name;
        QCoreApplication::processEvents();
    }

    // The entry of a button's pop-up menu, the button clicked with the mouse.
    void chooseOnButton(QToolButton &button, const QStringList &captions) const
    {
        window->updateActions();
        EXPECT_TRUE(WindowDriving::chooseFromButtonMenu(button, captions));
        QCoreApplication::processEvents();
    }

    // A left click in the middle of the widget.
    static void click(QWidget &widget)
    {
        // A failed ASSERT leaves this helper, not the calling test, which goes on to its own
        // checks without the click having happened.
        ASSERT_TRUE(widget.isVisible()) << widget.objectName().toStdString();
        const QPoint middle = widget.rect().center();
        pressAt(widget, middle);
        releaseAt(widget, middle);
    }

    // The notification-area icon's menu as its right click pops it up, the entry chosen with the keys.
    void chooseFromTrayMenu(const QString &caption) const
    {
        window->updateActions();
        QMenu &tray = *window->trayIcon().pmSysTray();
        // Armed before the menu opens. popup() returns at once, so the choice is made later, while
        // the wait below runs the events; the wait ends when the menu hides, or fails after five
        // seconds.
        WindowDriving::chooseInNextPopup(caption);
        tray.popup(window->geometry().center());
        EXPECT_TRUE(QTest::qWaitFor([&tray] { return !tray.isVisible(); }, 5000)) << caption.toStdString();
        QCoreApplication::processEvents();
    }

    // A right click on the tab of that caption; a narrow strip's right arrow scrolls the tab into sight first. A menu
    // the click opens runs its loop inside the click.
    static void rightClickTab(TzarnTabset &tabs, const QString &caption)
    {
        const int at = tabs.indexOf(caption);
        ASSERT_GE(at, 0) << caption.toStdString();
        // tabAt() at the tab's own middle gives another answer while the tab is scrolled out of
        // sight. The loop stops after as many clicks as there are tabs, so a tab that cannot be
        // reached fails the check below instead of hanging the test.
        for (int click = 0; click < tabs.count() && tabs.tabAt(tabs.tabRect(at).center()) != at; ++click)
            QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.scrollArrowRect(false).center());
        ASSERT_EQ(tabs.tabAt(tabs.tabRect(at).center()), at);
        // A caller that expects a menu must have armed its choice already, because this call does
        // not return until the menu has closed.
        WindowDriving::rightClick(tabs, tabs.tabRect(at).center());
        QCoreApplication::processEvents();
    }

    // "Bookmarks" of the Navigator menu's "Show Tab Panel".
    void showBookmarks() const { choose({ "&Navigator", "Show Tab Panel", "Bookmarks" }); }

    // The commands' states are refreshed before the events run, so that what the refresh sets off
    // is done too when a check follows.
    void settle() const
    {
        window->updateActions();
        QCoreApplication::processEvents();
    }
};

TEST_F(FrameReach, EveryPanelsCloseButtonHidesItAndANavigatorPanelGivesWayToTheOutline)
{
    showWindow();
    const struct
    {
        const char *panel;
        const char *command;
        const char *closeButton;
        // Tells the two kinds apart: closing a navigator panel must bring the outline forward,
        // while "Hyperlinks" and "Anchors" live elsewhere and have no such follower.
        bool inNavigator;
    } cases[] = {
        { "dpCommonPhrases", "qbaShowPanelCommons", "spbPhrasesClose", true },
        { "dpSearch", "qbaShowPanelSearch", "spbSearchClose", true },
        { "dpFiles", "qbaShowPanelFiles", "spbFilesClose", true },
        { "dpBookmarks", "qbaShowPanelBookmarks", "spbBookmarksClose", true },
        { "dpArt", "qbaShowPanelArt", "spbArtClose", true },
        { "dpHyperlinks", "qbaShowPanelHyperlinks", "spbHyperlinksClose", false },
        { "dpAnchors", "qbaShowPanelAnchors", "spbAnchorsClose", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.panel);
        if (QLatin1String(c.panel) == QLatin1String("dpBookmarks"))
            showBookmarks();
        else
            chooseCommand(c.command);
        ASSERT_TRUE(shown(c.panel));
        // Compares the host's address with the navigator's, so the panel has to be in the expected
        // host and not merely visible.
        EXPECT_EQ(window->docks().hostOf(panel(c.panel)) == &window->docks().navigator(), c.inNavigator);
        QToolButton *close = panel(c.panel).closeButton();
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->objectName(), QString::fromLatin1(c.closeButton));
        click(*close);
        EXPECT_FALSE(shown(c.panel));
        // The close button changes the panel's state as well as hiding it. The floating panel's
        // menu entry "Close This Panel" keeps the state instead, as a later test shows.
        EXPECT_EQ(panel(c.panel).State, psClosed);
        if (c.inNavigator)
            EXPECT_TRUE(shown("dpOutline"));
        settle();
        // The command's check mark must follow a panel closed by its own button, not only one
        // closed through the command.
        EXPECT_FALSE(window->action(QString::fromLatin1(c.command))->isChecked());
    }
}

TEST_F(FrameReach, TheExplorerDocksAtNoEdgeAndTheSearchStartsInTheNavigator)
{
    showWindow();
    // moveTo() reports a refusal by returning false. Both sides are tried, and the empty set of
    // allowed areas below keeps Qt from docking the panel during a drag.
    EXPECT_FALSE(window->docks().moveTo(panel("dpArt"), TPanelPlace::Left));
    EXPECT_FALSE(window->docks().moveTo(panel("dpArt"), TPanelPlace::Right));
    EXPECT_EQ(panel("dpArt").allowedAreas(), Qt::NoDockWidgetArea);
    EXPECT_TRUE(window->docks().navigator().contains(&panel("dpSearch")));
}

// Drags with the left button held, in steps as a hand does, from the widget's point to a point on the screen; the
// moves go to the widget wherever it is by then.
void dragOnScreen(QWidget &widget, QPoint from, QPoint screenTo)
{
    // The start is turned into a screen point before anything moves. Later steps are measured from
    // it, so they do not depend on where the widget has gone.
    const QPoint screenFrom = widget.mapToGlobal(from);
    QTest::mousePress(&widget, Qt::LeftButton, {}, from);
    constexpr int Steps = 8;
    for (int step = 1; step <= Steps; ++step) {
        // Step 4 of 8 lies halfway: for a drag by (300, 250) it is (150, 125) from the start. The
        // multiplication comes before the division, and the last step lands exactly on the target.
        const QPoint onScreen = screenFrom + (screenTo - screenFrom) * step / Steps;
        // The local position is worked out anew at each step, because a floating panel moves along
        // with the pointer. The event names no button of its own but has the left one held, as a
        // move during a drag does.
        QMouseEvent move(QEvent::MouseMove, widget.mapFromGlobal(onScreen), onScreen, Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&widget, &move);
        // Gives the window system time to follow each step.
        QTest::qWait(30);
    }
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, widget.mapFromGlobal(screenTo));
    // The drop may be finished by later events, so the callers get control back only after a
    // pause.
    QTest::qWait(500);
}

TEST_F(FrameReach, TheExplorerDraggedByItsCaptionOntoTheWindowsEdgesStaysFloatingX11)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "a floating panel's caption is drawn by the program only on an X display";
    showWindow();
    // The drags are given in screen points, so the window gets a fixed place and time to arrive
    // there.
    window->move(20, 20);
    QTest::qWait(300);
    THostPanel &navigator = window->docks().navigator();
    // The explorer and the bookmarks, each dragged by its tab off the navigator's strip.
    showBookmarks();
    chooseCommand("qbaShowPanelArt");
    // The bookmarks panel is the counterpart: it may dock, so its drag shows that the gesture
    // works and that the explorer's staying afloat means something.
    for (const char *caption : { "Explorer", "Bookmarks" }) {
        TzarnTabset &tabs = navigator.tabs();
        const int tab = tabs.indexOf(QString::fromLatin1(caption));
        ASSERT_GE(tab, 0) << caption;
        // Scrolls the strip until the tab is under its own middle point, with at most one click
        // for each tab.
        for (int clicks = 0; clicks < tabs.count() && tabs.tabAt(tabs.tabRect(tab).center()) != tab; ++clicks)
            QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.scrollArrowRect(false).center());
        const QPoint on = tabs.tabRect(tab).center();
        // Lets go 300 to the right and 250 below the tab, well off the strip, which pulls the
        // panel out to float.
        dragOnScreen(tabs, on, tabs.mapToGlobal(on) + QPoint(300, 250));
    }
    TDockPanel &explorer = panel("dpArt");
    TDockPanel &bookmarks = panel("dpBookmarks");
    ASSERT_TRUE(explorer.isFloating());
    ASSERT_TRUE(bookmarks.isFloating());
    // The hosts closed, so that nothing but the window's edges lies under the drop.
    click(navigator.closeButton());
    // The tools host may be hidden already, and click() demands a visible widget.
    if (window->docks().tools().isVisible())
        click(window->docks().tools().closeButton());
    settle();

    // A point 12 pixels inside the window at half its height, which is where a dockable panel
    // would be offered the edge.
    const auto edge = [this](bool left) {
        return window->mapToGlobal(QPoint(left ? 12 : window->width() - 12, window->height() / 2));
    };
    for (const bool left : { true, false }) {
        SCOPED_TRACE(left ? "left edge" : "right edge");
        // Takes hold 8 pixels below the panel's top, on its caption.
        dragOnScreen(explorer, QPoint(explorer.width() / 2, 8), edge(left));
        EXPECT_TRUE(explorer.isFloating());
        EXPECT_TRUE(explorer.isVisible());
        EXPECT_EQ(explorer.place(), TPanelPlace::Floating);
    }
    // A dockable panel dragged the same way docks at the edge.
    dragOnScreen(bookmarks, QPoint(bookmarks.width() / 2, 8), edge(true));
    // The same grip, target and drag that left the explorer floating dock this panel, so the
    // refusals above come from the explorer itself.
    EXPECT_FALSE(bookmarks.isFloating());
    EXPECT_EQ(window->dockWidgetArea(&bookmarks), Qt::LeftDockWidgetArea);
}

TEST_F(FrameReach, TheNavigatorMenuListsItsTabsAndDocksTheNavigatorWhereTheUserChooses)
{
    showWindow();
    QMenu &navigator = menu("&Navigator");
    QMenu *tabPanels = nullptr;
    // The submenu is found by its object name, and its title is checked separately below.
    for (QAction *entry : navigator.actions())
        if (entry->menu() && entry->menu()->objectName() == QLatin1String("sbmiShowTabPanel"))
            tabPanels = entry->menu();
    ASSERT_NE(tabPanels, nullptr) << "\"Show Tab Panel\" in the Navigator menu";
    EXPECT_EQ(tabPanels->title(), QStringLiteral("Show Tab Panel"));
    // The list is compared whole, with its separator as "-", so an added, lost or moved entry
    // shows.
    EXPECT_EQ(entries(*tabPanels),
        (QStringList { "Outline", "Explorer", "Reopen", "Search", "Bookmarks", "Phrases", "-", "Dock on Left",
            "Dock on Right", "Undock" }));
    choose({ "&Navigator", "Show Tab Panel", "Bookmarks" });
    EXPECT_TRUE(shown("dpBookmarks"));

    THostPanel &host = window->docks().navigator();
    // Undocked first, so that docking on the right afterwards starts from a floating host.
    choose({ "&Navigator", "Show Tab Panel", "Undock" });
    EXPECT_TRUE(host.isFloating());
    choose({ "&Navigator", "Show Tab Panel", "Dock on Right" });
    EXPECT_FALSE(host.isFloating());
    EXPECT_EQ(window->dockWidgetArea(&host), Qt::RightDockWidgetArea);

    // The host's caption carries the same menu and its close button.
    EXPECT_EQ(host.menuButton().objectName(), QStringLiteral("spbNavMenu"));
    EXPECT_TRUE(host.menuButton().isVisible());
    // The caption's menu is held against the menu bar's submenu entry by entry, so the two cannot
    // drift apart.
    EXPECT_EQ(entries(host.menu()), entries(*tabPanels));
    // Docks through the button this time, back on the left, which shows that the entries there act
    // and are not merely listed.
    chooseOnButton(host.menuButton(), { "Dock on Left" });
    EXPECT_EQ(window->dockWidgetArea(&host), Qt::LeftDockWidgetArea);
    EXPECT_EQ(host.closeButton().objectName(), QStringLiteral("panelClose"));
    click(host.closeButton());
    EXPECT_FALSE(host.isVisible());
    // The outline sits in the closed navigator, so showing it must bring its host back.
    choose({ "&View", "Outline" });
    EXPECT_TRUE(host.isVisible());
}

TEST_F(FrameReach, TheToolsMenuChoosesATabTheTabSideAndWhereTheToolsDock)
{
    showWindow();
    THostPanel &tools = window->docks().tools();
    EXPECT_EQ(tools.menuButton().objectName(), QStringLiteral("spbToolsMenu"));
    // Some entries are plain texts and others commands, hence the mix of captions and names in the
    // expected list. Only their presence is checked, not their order.
    const QStringList listed = entries(tools.menu());
    for (const char *expected : { "Hyperlinks", "Anchors", "qbaToolTabsOnLeft", "qbaToolTabsOnRight", "Undock" })
        EXPECT_TRUE(listed.contains(QString::fromLatin1(expected))) << expected;
    chooseOnButton(tools.menuButton(), { "Anchors" });
    EXPECT_TRUE(shown("dpAnchors"));
    // The check marks read next are set by the refresh in settle().
    settle();
    EXPECT_FALSE(window->action(QStringLiteral("qbaToolTabsOnRight"))->isChecked()) << "the tabs start on top";
    chooseOnButton(tools.menuButton(), { "Tabs On Right" });
    // The strip and the pages are laid out anew, so pending events must run before positions are
    // compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(tools.tabs().TabPosition(), TzarnTabset::tpRight);
    EXPECT_TRUE(tools.tabs().vertical());
    // Both positions are mapped to the tools host, the common ground for comparing them. Tabs on
    // the right means that the strip's left edge is at or beyond the page's right edge.
    const QWidget &page = *panel("dpAnchors").page();
    EXPECT_GE(tools.tabs().mapTo(&tools, QPoint(0, 0)).x(), page.mapTo(&tools, QPoint(page.width(), 0)).x())
        << "the strip stands right of the panels";
    settle();
    EXPECT_TRUE(window->action(QStringLiteral("qbaToolTabsOnRight"))->isChecked());
    chooseOnButton(tools.menuButton(), { "Tabs On Left" });
    QCoreApplication::processEvents();
    // The mirrored check: the strip's right edge is at or before the page's left edge.
    EXPECT_LE(tools.tabs().mapTo(&tools, QPoint(tools.tabs().width(), 0)).x(), page.mapTo(&tools, QPoint(0, 0)).x())
        << "the strip stands left of the panels";
    // A click on a standing tab chooses it.
    const int hyperlinks = tools.tabs().indexOf(QStringLiteral("Hyperlinks"));
    ASSERT_GE(hyperlinks, 0);
    // Tab rectangles are measured along the strip, even when it stands upright.
    const QRect along = tools.tabs().tabRect(hyperlinks);
    // On a standing strip the tab's place along it is the height in the widget. A tab centred at
    // 80 along the strip is therefore clicked at y 80, in the middle of the strip's width.
    const QPoint at(tools.tabs().width() / 2, along.center().x());
    pressAt(tools.tabs(), at);
    releaseAt(tools.tabs(), at);
    EXPECT_TRUE(shown("dpHyperlinks"));
    EXPECT_EQ(tools.closeButton().objectName(), QStringLiteral("toolspanelClose"));
    click(tools.closeButton());
    EXPECT_FALSE(tools.isVisible());
}

TEST_F(FrameReach, HiddenDocumentTabsComeBackThroughTheViewMenuAndTheStripHasItsOwnDropDown)
{
    openEveryKind();
    focus(QStringLiteral("Alpha"));
    // The tabs belong to shown items, so the strip is looked at only after "Alpha" has been shown.
    QCoreApplication::processEvents();
    TzarnTabset &strip = *window->HistoryTabs();
    auto *dropDown = window->findChild<QToolButton *>(QStringLiteral("tbHistoryTabsMenu"));
    ASSERT_NE(dropDown, nullptr);
    ASSERT_TRUE(strip.isVisible());
    EXPECT_TRUE(dropDown->isVisible());
    // The drop-down offers the three places for the tabs and must do so in this order.
    EXPECT_EQ(entries(*dropDown->menu()),
        (QStringList { "Clear Tabs", "-", "qbaDocTabsTop", "qbaDocTabsBottom", "qbaDocTabsHidden" }));

    // The View menu has to offer the same three commands, because the drop-down disappears
    // together with the strip and would leave no way back.
    const QStringList view = entries(menu("&View"));
    for (const char *command : { "qbaDocTabsTop", "qbaDocTabsBottom", "qbaDocTabsHidden" })
        EXPECT_TRUE(view.contains(QString::fromLatin1(command))) << command;
    choose({ "&View", "Hide Document Tabs" });
    EXPECT_FALSE(strip.isVisible());
    EXPECT_FALSE(dropDown->isVisible()) << "the drop-down goes with its strip";
    // Showing an item touches the strip, which must not bring it back against the user's choice.
    focus(QStringLiteral("Beta"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(strip.isVisible()) << "showing another item keeps them hidden";

    choose({ "&View", "Show on Bottom of Document" });
    QCoreApplication::processEvents();
    EXPECT_TRUE(strip.isVisible());
    EXPECT_TRUE(dropDown->isVisible());
    // The strip and the item header are mapped to the window, so their heights can be compared
    // although they have different parents.
    const QPoint stripAt = strip.mapTo(window.get(), QPoint(0, 0));
    const QPoint pageAt = window->PanelDocHeader()->mapTo(window.get(), QPoint(0, 0));
    EXPECT_GT(stripAt.y(), pageAt.y()) << "below the page";
    chooseOnButton(*dropDown, { "Show on Top of Document" });
    QCoreApplication::processEvents();
    // Back on top, the same comparison must come out the other way round.
    EXPECT_LT(
        strip.mapTo(window.get(), QPoint(0, 0)).y(), window->PanelDocHeader()->mapTo(window.get(), QPoint(0, 0)).y());
}

TEST_F(FrameReach, TheContextToolbarsTakeEachOthersPlaceSoThePageKeepsItsPlace)
{
    openEveryKind();
    for (const char *set : { "qbaSimple", "qbaAdvanced" }) {
        SCOPED_TRACE(set);
        chooseCommand(set);
        // Groups the items by the height at which their page begins. If the page stays put, there
        // is one group.
        std::map<int, QStringList> pageTops;
        for (const char *item : { "Alpha", "Notebook", "Picture", "Doodle", "Sketch", "Beta" }) {
            focus(QString::fromLatin1(item));
            // Both the toolbars and the page may change with the item's kind, so the position is
            // read after the commands are refreshed and the events have run.
            settle();
            settle();
            pageTops[window->centralWidget()->mapTo(window.get(), QPoint(0, 0)).y()] << QString::fromLatin1(item);
        }
        // More than one group means that the page jumped. The message names the items of the
        // topmost group, which tells where to start looking.
        EXPECT_EQ(pageTops.size(), 1U) << pageTops.begin()->second.join(u' ').toStdString();
    }
    // A toolbar keeps its commands in one order.
    QStringList drawing;
    // Separators are kept in the list, so the grouping of the commands is checked along with their
    // order.
    for (const QAction *entry : window->frame().toolBar(QStringLiteral("tbDrawing"))->actions())
        drawing << (entry->isSeparator() ? QStringLiteral("-") : entry->objectName());
    EXPECT_EQ(drawing.mid(0, 4), (QStringList { "beaSelectMode", "beaRotate", "beaSegmentMode", "-" }));
}

TEST_F(FrameReach, TheOutlineDisplayMenuAndTheHeadersPopUpShowTheOutlinesLook)
{
    openEveryKind();
    window->updateActions();
    EXPECT_TRUE(window->action(QStringLiteral("qbaCustomizeOutline"))->isEnabled());
    EXPECT_TRUE(window->action(QStringLiteral("qbaOutlineDefaultFont"))->isEnabled());
    // The display menu hangs on the command itself, so each menu that carries the command opens
    // the same entries.
    QMenu *display = window->action(QStringLiteral("qbaCustomizeOutline"))->menu();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->objectName(), QStringLiteral("sbmiOutlineDisplay"));
    // The menu may put its entries together on opening, so the signal comes before the look at its
    // actions.
    emit menu("&Navigator").aboutToShow();
    EXPECT_TRUE(menu("&Navigator").actions().contains(window->action(QStringLiteral("qbaCustomizeOutline"))));
    const QStringList look = entries(*display);
    EXPECT_TRUE(look.contains(QStringLiteral("qbaShowOutlineIcons")));
    EXPECT_TRUE(look.contains(QStringLiteral("qbaShowOutlineButtonDotty")));

    // The outline shows its header; a right click on it pops up the columns and the display menu.
    QHeaderView &header = *window->vst()->header();
    ASSERT_TRUE(header.isVisible());
    auto *popUp = window->findChild<QMenu *>(QStringLiteral("pmOutlineHeader"));
    ASSERT_NE(popUp, nullptr);
    // Column 1 is checked to be "Created on" and to be visible before it is toggled, so a change
    // of the columns stops the test here.
    const int created = 1;
    ASSERT_EQ(window->vst()->model()->headerData(created, Qt::Horizontal).toString(), QStringLiteral("Created on"));
    ASSERT_FALSE(header.isSectionHidden(created));
    // Opens the header's menu, notes what it offers and chooses the given path. It returns the
    // captions, so one call can check both the offer and the effect.
    const auto chooseOnHeader = [&header, popUp](const QStringList &captions) {
        QStringList offered;
        // The first pop-up is read and the choice is armed from within it. The captions are copied
        // into the handler, while the list is filled through a reference and so must outlive the
        // menu; the wait below sees to that.
        WindowDriving::whenPopup([&offered, captions](QMenu &shown) {
            for (const QAction *entry : shown.actions())
                offered << entry->text();
            WindowDriving::chooseInNextPopup(captions);
        });
        // Five pixels into the first section at half height, clear of the column's border.
        const QPoint at(header.sectionViewportPosition(0) + 5, header.height() / 2);
        WindowDriving::rightClick(*header.viewport(), at);
        EXPECT_TRUE(QTest::qWaitFor([popUp] { return !popUp->isVisible(); }, 5000));
        QCoreApplication::processEvents();
        return offered;
    };
    const QStringList offered = chooseOnHeader({ "Created on" });
    // The display menu is offered by the caption of its own action, so the header cannot show it
    // under another name.
    EXPECT_TRUE(offered.contains(display->menuAction()->text()));
    EXPECT_TRUE(header.isSectionHidden(created));
    // The same entry works both ways, and the column is visible again for what follows.
    chooseOnHeader({ "Created on" });
    EXPECT_FALSE(header.isSectionHidden(created));
    ASSERT_TRUE(window->vst()->viewOptions().showIcons);
    // Two captions go through a submenu: the display menu first, then its entry.
    chooseOnHeader({ display->menuAction()->text(), "Show Outline Icons" });
    EXPECT_FALSE(window->vst()->viewOptions().showIcons);

    // A single note file has no outline of its own to change.
    choose({ "&File", "New Note Template File" });
    window->updateActions();
    EXPECT_FALSE(window->action(QStringLiteral("qbaOutlineDefaultFont"))->isEnabled());
    EXPECT_FALSE(window->action(QStringLiteral("qbaCustomizeOutline"))->isEnabled());
}

TEST_F(FrameReach, CommandsFollowWhatTheyActOn)
{
    showWindow();
    window->updateActions();
    // Without files there is nothing to clear or reopen; adding one below must enable both.
    EXPECT_FALSE(window->action(QStringLiteral("qbaClearFilesHistory"))->isEnabled()) << "no recent files";
    auto *reopen = menu("&File").findChild<QMenu *>(QStringLiteral("sbmiReopen"));
    ASSERT_NE(reopen, nullptr);
    // The submenu's state is checked after the menu's opening signal, while the command above
    // follows updateActions().
    emit menu("&File").aboutToShow();
    EXPECT_FALSE(reopen->isEnabled());
    // Puts the file on the list without opening it, so nothing but the list changes.
    window->addRecentFile(writeDataFile(QStringLiteral("recent.qbx"), EditorFixture::everyKind()));
    window->updateActions();
    EXPECT_TRUE(window->action(QStringLiteral("qbaClearFilesHistory"))->isEnabled());
    emit menu("&File").aboutToShow();
    EXPECT_TRUE(reopen->isEnabled());

    // The "Helper Bar" carries the help menu: its button clicked, an entry chosen.
    auto *help = window->frame().helperBar().findChild<QToolButton *>(QStringLiteral("tbZarnHelp"));
    ASSERT_NE(help, nullptr);
    chooseOnButton(*help, { "Keyboard Shortcuts" });
    // Compared as a whole list, so the click must have asked for exactly one topic.
    EXPECT_EQ(prompts.helpTopics, std::vector<QString> { QStringLiteral("Keyboard Shortcuts.html") });

    // The notification-area menu's "Help" opens the help's first page, not "Getting Started".
    prompts.helpTopics.clear();
    chooseFromTrayMenu(QStringLiteral("Help"));
    // An empty topic name is what asks for the help's first page.
    EXPECT_EQ(prompts.helpTopics, std::vector<QString> { QString() });

    // The "I&mage" menu shows what an image offers.
    EXPECT_TRUE(menu("I&mage").menuAction()->isVisible());
    EXPECT_TRUE(entries(menu("I&mage")).contains(QStringLiteral("qbaSavePaintingAs")));

    // The notification-area menu's window commands: every window shown again, then this one closed.
    window->showMinimized();
    QCoreApplication::processEvents();
    // The window must really be minimised first, or its being restored below would prove nothing.
    ASSERT_TRUE(window->isMinimized());
    chooseFromTrayMenu(QStringLiteral("Show All Windows"));
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
    // The last step of the test, since the window is gone afterwards.
    chooseFromTrayMenu(QStringLiteral("Close This Window"));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FrameReach, TheOutlinesBackgroundPictureAndColourComeFromTheViewMenu)
{
    openEveryKind();
    // One plain colour for the whole picture, so any pixel of the tiled background shows it.
    const QColor tileColour(0, 100, 0);
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(tileColour);
    const QString picture = path(QStringLiteral("tile.bmp"));
    ASSERT_TRUE(tile.save(picture, "BMP"));
    // The outline's colour below its last row, as drawn.
    QWidget &outline = *window->vst()->viewport();
    // Draws the outline into an image and reads a pixel 3 from the right and bottom edges. Working
    // on the drawn result checks what the user sees, not a stored setting.
    const auto shown = [&outline] {
        const QImage drawn = outline.grab().toImage();
        return drawn.pixelColor(drawn.width() - 3, drawn.height() - 3);
    };
    const QColor plain = shown();
    // If the plain background already had the tile's colour, the checks below could not tell the
    // picture from none.
    ASSERT_NE(plain, tileColour);
    ASSERT_FALSE(window->IsModified());

    // The answer is queued before the menu command that opens the file dialog.
    prompts.files.push_back(TFileChoice { picture });
    choose({ "&View", "Outline Background Image" });
    EXPECT_EQ(shown(), tileColour);
    // The background belongs to the document, so choosing it must count as a change to be saved.
    EXPECT_TRUE(window->IsModified());
    ASSERT_EQ(prompts.fileRequests.size(), 1U);
    EXPECT_EQ(prompts.fileRequests.back().title, QStringLiteral("Zarn Quillbox Pro - Outline Background Image"));

    const QColor chosen(0x12, 0x34, 0x56);
    // Chosen while the picture is in place, so it must not show yet.
    prompts.colors.push_back(chosen);
    choose({ "&View", "Outline Background Color" });
    EXPECT_EQ(shown(), tileColour) << "the picture covers the colour";
    choose({ "&View", "Remove Outline Background Image" });
    // The colour chosen under the picture does not come through when the picture goes. It has to
    // be chosen again, which the next lines do.
    EXPECT_EQ(shown(), plain) << "back to the window colour";
    prompts.colors.push_back(chosen);
    choose({ "&View", "Outline Background Color" });
    EXPECT_EQ(shown(), chosen);
}

TEST_F(FrameReach, TheImageMenusZoomEnlargesTheShownImage)
{
    openEveryKind();
    focus(QStringLiteral("Picture"));
    settle();
    // A reference to the canvas, so Scale() reads the present zoom both before and after the
    // command.
    const PaintCanvas &picture = window->imagePage()->canvas().canvas();
    const double before = picture.Scale();
    choose({ "I&mage", "Zoom In" });
    // Only the direction is checked, so the size of a zoom step may change.
    EXPECT_GT(picture.Scale(), before);
}

TEST_F(FrameReach, TheOutlineHeaderColumnsMenuHidesAndShowsAColumn)
{
    openEveryKind();
    const QHeaderView &header = *window->vst()->header();
    const int column = 1;
    // The caption comes from the outline's model, so the menu entry is found whatever the column
    // is called, and the test fails if the two disagree.
    const QString title = window->vst()->model()->headerData(column, Qt::Horizontal).toString();
    ASSERT_FALSE(title.isEmpty());
    ASSERT_FALSE(header.isSectionHidden(column));
    // Chosen twice, the same entry first hides the column and then shows it.
    choose({ "&Navigator", "Outline Header Columns", title });
    EXPECT_TRUE(header.isSectionHidden(column));
    choose({ "&Navigator", "Outline Header Columns", title });
    EXPECT_FALSE(header.isSectionHidden(column));
}

TEST_F(FrameReach, APanelsEntryIsBoldWhileThePanelIsInUse)
{
    showWindow();
    settle();
    // Waiting behind its tab in the navigator, the bookmarks panel is in use.
    EXPECT_TRUE(window->action(QStringLiteral("qbaShowPanelBookmarks"))->font().bold());
    showBookmarks();
    settle();
    ASSERT_TRUE(shown("dpBookmarks"));
    click(*panel("dpBookmarks").closeButton());
    settle();
    // Closing must clear both the display and the bold font, the sign that the panel is no longer
    // in use.
    EXPECT_FALSE(shown("dpBookmarks"));
    EXPECT_FALSE(window->action(QStringLiteral("qbaShowPanelBookmarks"))->font().bold()) << "closed";
    // Closed, the panel has no tab, and its own menu on the menu bar is gone: the View menu brings it back.
    for (QMenu *tabPanels : window->findChildren<QMenu *>())
        if (tabPanels->title() == QLatin1String("Show Tab Panel"))
            EXPECT_FALSE(entries(*tabPanels).contains(QStringLiteral("Bookmarks")));
    // The panel's own menu on the menu bar comes and goes with the panel.
    EXPECT_FALSE(menu("&Bookmarks").menuAction()->isVisible());
    // The View menu keeps the entry of a closed panel, which makes it the way back.
    choose({ "&View", "Bookmarks" });
    settle();
    EXPECT_TRUE(shown("dpBookmarks"));
    // Showing the panel also moves the keyboard into its content, so the user can go on with the
    // keys.
    EXPECT_EQ(QApplication::focusWidget(), panel("dpBookmarks").content());
    EXPECT_TRUE(window->action(QStringLiteral("qbaShowPanelBookmarks"))->font().bold());
    EXPECT_TRUE(menu("&Bookmarks").menuAction()->isVisible());
}

TEST_F(FrameReach, DockedPanelHeadersShowAlsoOverThePagesOfAHost)
{
    showWindow();
    // The starting state is checked, so the two switches below are seen to turn the caption on and
    // off again.
    EXPECT_FALSE(panel("dpOutline").pageCaptionShown());
    chooseCommand("qbaShowDockedPanelHeaders");
    EXPECT_TRUE(panel("dpOutline").pageCaptionShown());
    chooseCommand("qbaShowDockedPanelHeaders");
    EXPECT_FALSE(panel("dpOutline").pageCaptionShown());
}

TEST_F(FrameReach, APanelDraggedOutOfItsTabFloatsAndThePhrasesAndExplorerShowTheirMainMenus)
{
    showWindow();
    THostPanel &navigator = window->docks().navigator();
    // The shown menu bar's entry, chosen with a click on its title and the keys, and what it changed.
    const auto phrasesCount = [this] {
        // The iterator visits nested items too, not just the top level.
        int count = 0;
        for (QTreeWidgetItemIterator item(panel("dpCommonPhrases").content()->findChild<QTreeWidget *>()); *item;
             ++item)
            ++count;
        return count;
    };
    // Gives the explorer's view style, or -1 if the panel holds no explorer yet, so the lambda can
    // be called at any time.
    const auto explorerView = [this] {
        const auto *explorer = qobject_cast<TFilesExplorerPanel *>(panel("dpArt").content());
        return explorer ? explorer->viewStyle() : -1;
    };
    const struct
    {
        const char *panel;
        const char *caption;
        const char *menuBar;
        QStringList entry;
        // A number read before and after the menu choice. It is the phrase count for one panel and
        // the view style for the other.
        std::function<int()> looked;
        // Turns the number from before into the one expected after: adding a folder gives one
        // more, while "Details View" gives 3 whatever the style was.
        std::function<int(int before)> expected;
    } cases[] = {
        { "dpCommonPhrases", "Phrases", "tbmPhrases", { "&File", "Add Phrase Folder" }, phrasesCount,
            [](int before) { return before + 1; } },
        { "dpArt", "Explorer", "tbmArt", { "&View", "Details View" }, explorerView, [](int) { return 3; } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.panel);
        // The explorer's content is made when it is first shown or asked for.
        c.looked();
        auto *bar = window->findChild<QMenuBar *>(QString::fromLatin1(c.menuBar));
        ASSERT_NE(bar, nullptr);
        settle();
        // While the panel is docked its own menu bar stays hidden; it appears only once the panel
        // floats.
        EXPECT_TRUE(bar->isHidden());
        // The tab pressed and let go far below the strip.
        TzarnTabset &tabs = navigator.tabs();
        const int tab = tabs.indexOf(QString::fromLatin1(c.caption));
        ASSERT_GE(tab, 0);
        // A tab out of sight is brought into view by clicks on the strip's arrows.
        const auto inSight = [&tabs, tab] {
            const QRect rect = tabs.tabRect(tab);
            return !rect.isEmpty() && (!tabs.scrollArrowsShown() || rect.right() < tabs.scrollArrowRect(true).left());
        };
        // Bounded by the number of tabs, so a tab that never comes into sight ends in the failed
        // check below.
        for (int clicks = 0; !inSight() && clicks < tabs.count(); ++clicks) {
            // An empty rectangle means that the tab is scrolled off, and the left arrow brings it
            // back. Otherwise the tab lies too far right and the right arrow is clicked.
            const QPoint arrow = tabs.scrollArrowRect(tabs.tabRect(tab).isEmpty()).center();
            pressAt(tabs, arrow);
            releaseAt(tabs, arrow);
        }
        ASSERT_TRUE(inSight());
        const QPoint on = tabs.tabRect(tab).center();
        pressAt(tabs, on);
        // Let go 300 pixels below the press, clear of the strip, so the gesture counts as pulling
        // the tab out rather than clicking it.
        releaseAt(tabs, on + QPoint(0, 300));
        QCoreApplication::processEvents();
        EXPECT_TRUE(panel(c.panel).isFloating());
        EXPECT_TRUE(shown(c.panel));
        EXPECT_TRUE(navigator.isVisible()) << "the navigator keeps a page";
        settle();
        ASSERT_FALSE(bar->isHidden());
        // The floating panel's bar is titled after its content: the explorer's is "Resources Main
        // Menu", the phrases' "Phrases Main Menu".
        EXPECT_EQ(bar->windowTitle(),
            QString::fromLatin1(c.panel) == QLatin1String("dpArt") ? QStringLiteral("Resources Main Menu")
                                                                   : QStringLiteral("Phrases Main Menu"));
        // Taken just before the choice, so the difference below comes from that choice alone.
        const int before = c.looked();
        EXPECT_TRUE(WindowDriving::chooseFromMenuBar(*bar, c.entry));
        settle();
        EXPECT_EQ(c.looked(), c.expected(before));
        // Put back among the navigator's tabs, which hides the bar again and leaves the strip
        // complete for the next round.
        window->docks().moveTo(panel(c.panel), TPanelPlace::Navigator);
        settle();
        EXPECT_TRUE(bar->isHidden());
    }
}

TEST_F(FrameReach, APanelsMenuOnItsTabAddsItToTheToolsAndShowsThePanelsByTheirCommands)
{
    showWindow();
    showBookmarks();
    settle();
    TzarnTabset &navigatorTabs = window->docks().navigator().tabs();
    const int tab = navigatorTabs.indexOf(QStringLiteral("Bookmarks"));
    ASSERT_GE(tab, 0);
    // A right click on the panel's tab: the menu's entries read, "Add This Panel To Tools" chosen with the keys.
    QStringList offered;
    QStringList panelCommands;
    // Armed before the right click below, since the menu is open and closed again by the time that
    // click returns. The lists are captured by reference and outlive the menu.
    WindowDriving::whenPopup([&](QMenu &popUp) {
        // Hidden entries and separators are left out, so the list is what the user can read.
        for (QAction *entry : popUp.actions())
            if (entry->isVisible() && !entry->isSeparator())
                offered << entry->text();
        // The submenu is read through its action without being opened, so the pop-up stays at its
        // top level for the choice that follows.
        if (QAction *commands = WindowDriving::entryCaptioned(popUp.actions(), QStringLiteral("Show and Focus Panel"));
            commands && commands->menu())
            for (QAction *entry : commands->menu()->actions())
                panelCommands << entry->objectName();
        // Chosen from inside the handler, after both lists are filled, because the choice closes
        // the menu.
        WindowDriving::chooseInNextPopup(QStringLiteral("Add This Panel To Tools"));
    });
    rightClickTab(navigatorTabs, QStringLiteral("Bookmarks"));
    // The expected list is complete, so an entry that does not belong on a docked navigator
    // panel's menu would show.
    EXPECT_EQ(offered,
        (QStringList {
            "Close This Panel", "Add This Panel To Tools", "Always Floating, Not Dockable", "Show and Focus Panel" }));
    EXPECT_EQ(panelCommands,
        (QStringList { "qbaShowPanelOutline", "qbaShowPanelCommons", "qbaShowPanelSearch", "qbaShowPanelFiles",
            "qbaShowPanelBookmarks", "qbaShowPanelHyperlinks", "qbaShowPanelAnchors", "qbaShowPanelStyles",
            "qbaShowPanelTableProps", "qbaShowPanelArt" }));
    EXPECT_TRUE(window->docks().tools().contains(&panel("dpBookmarks")));
    EXPECT_TRUE(shown("dpBookmarks"));
    // A negative index means no such tab: the panel has moved and is not listed in both hosts.
    EXPECT_LT(navigatorTabs.indexOf(QStringLiteral("Bookmarks")), 0);

    // From the same menu, now on the panel's tool tab, "Show and Focus Panel" brings another panel forward.
    TzarnTabset &toolTabs = window->docks().tools().tabs();
    const int toolTab = toolTabs.indexOf(QStringLiteral("Bookmarks"));
    ASSERT_GE(toolTab, 0);
    // The phrases must be out of sight first, or showing them below would prove nothing.
    ASSERT_FALSE(shown("dpCommonPhrases"));
    // The path goes through the submenu, and the choice has to be armed before the click on the
    // tab.
    WindowDriving::chooseInNextPopup({ "Show and Focus Panel", "Common Phrases" });
    rightClickTab(toolTabs, QStringLiteral("Bookmarks"));
    settle();
    EXPECT_TRUE(shown("dpCommonPhrases"));
    // Guards the next line, which would dereference a null focus widget.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("vstPhrases"));
}

TEST_F(FrameReach, APanelsMenuFloatsItClosesItAndPutsItBackAmongTheNavigatorTabs)
{
    showWindow();
    showBookmarks();
    settle();
    TDockPanel &bookmarks = panel("dpBookmarks");
    TzarnTabset &navigatorTabs = window->docks().navigator().tabs();
    // On its tab: "Always Floating, Not Dockable".
    WindowDriving::chooseInNextPopup(QStringLiteral("Always Floating, Not Dockable"));
    // The armed choice is carried out inside this click.
    rightClickTab(navigatorTabs, QStringLiteral("Bookmarks"));
    settle();
    EXPECT_TRUE(bookmarks.isFloating());
    EXPECT_TRUE(shown("dpBookmarks"));
    // With no area allowed Qt will not dock the panel when it is dragged, which is what "Not
    // Dockable" promises.
    EXPECT_EQ(bookmarks.allowedAreas(), Qt::NoDockWidgetArea);
    EXPECT_LT(navigatorTabs.indexOf(QStringLiteral("Bookmarks")), 0);

    // On the floating panel: "Close This Panel" hides it and keeps its state.
    const auto rightClickPanel = [&bookmarks](const QString &caption) {
        WindowDriving::chooseInNextPopup(caption);
        // Five pixels below the top edge, on the panel's caption and not in its content.
        WindowDriving::rightClick(bookmarks, QPoint(bookmarks.width() / 2, 5));
        QCoreApplication::processEvents();
    };
    // Remembered before closing, as the state tells the panel's commands where to show it again.
    const int state = bookmarks.State;
    rightClickPanel(QStringLiteral("Close This Panel"));
    settle();
    EXPECT_FALSE(shown("dpBookmarks"));
    EXPECT_EQ(bookmarks.State, state);

    // The View menu shows it again where it was; its menu puts it back among the navigator's tabs.
    choose({ "&View", "Bookmarks" });
    settle();
    ASSERT_TRUE(shown("dpBookmarks"));
    // Shown again it floats as before, because closing kept its state.
    EXPECT_TRUE(bookmarks.isFloating());
    rightClickPanel(QStringLiteral("Add This Panel To Navigator Tabs"));
    settle();
    EXPECT_TRUE(window->docks().navigator().contains(&bookmarks));
    // The listed state goes with having a tab in a host, in place of the floating one.
    EXPECT_EQ(bookmarks.State, psListed);
    EXPECT_GE(navigatorTabs.indexOf(QStringLiteral("Bookmarks")), 0);
    EXPECT_TRUE(shown("dpBookmarks"));
}

TEST_F(FrameReach, TheStylesTableAndOutlineCommandsShowTheirPanelsAndFocusAsTheyShould)
{
    openEveryKind();
    focus(QStringLiteral("Alpha"));
    settle();
    // Focus is compared in each round, and Qt reports a focus widget only for the active window.
    QApplication::setActiveWindow(window.get());
    RichViewEdit &note = *window->notePage()->rve();
    const struct
    {
        const char *menu;
        const char *caption;
        const char *panel;
        const char *command;
        // The control that takes the keys after; none leaves them where they were (the note).
        const char *focused;
    } cases[] = {
        { "&View", "Text and Paragraph Styles", "dpStyles", "qbaShowPanelStyles", nullptr },
        { "&View", "Table Properties", "dpTableProps", "qbaShowPanelTableProps", nullptr },
        { "&View", "Outline", "dpOutline", "qbaShowPanelOutline", "vst" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        // Each round starts with the keyboard in the note, so the focus found afterwards is the
        // work of the command under test.
        QTest::mouseClick(note.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(QApplication::focusWidget(), &note);
        choose({ c.menu, c.caption });
        settle();
        EXPECT_TRUE(shown(c.panel));
        EXPECT_TRUE(window->action(QString::fromLatin1(c.command))->isChecked());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // "rve" is the object name of the note's editor. A null in the table thus means that the
        // keys must have stayed there, while "vst" is the outline's tree.
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focused ? c.focused : "rve"));
    }
}

TEST_F(FrameReach, ASizeTypedIntoTheFontSizeBoxStaysUntilItIsConfirmed)
{
    openEveryKind();
    focus(QStringLiteral("Alpha"));
    settle();
    QApplication::setActiveWindow(window.get());
    RichViewEdit &note = *window->notePage()->rve();
    // A reference to the live box, so currentText() gives what it shows at the time of each check.
    QComboBox &size = window->fontBoxes().cmbFontSize();
    // A click moves the caret, and settle() then gives the font boxes the chance to follow it.
    const auto clickNote = [this, &note](QPoint at) {
        QTest::mouseClick(note.viewport(), Qt::LeftButton, {}, at);
        settle();
    };
    clickNote(QPoint(5, 5));
    // The size at this caret position, to which the box must return at the end.
    const QString noteSize = size.currentText();
    ASSERT_FALSE(noteSize.isEmpty());
    ASSERT_TRUE(size.isEnabled());
    const auto typeIntoBox = [this, &size](const QString &text) {
        // A click, Ctrl+A and typing replace the old text as a user would, without Return, so the
        // entry stays unconfirmed.
        QTest::mouseClick(size.lineEdit(), Qt::LeftButton, {}, size.lineEdit()->rect().center());
        QTest::keyClick(size.lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(size.lineEdit(), text);
        settle();
    };
    typeIntoBox(QStringLiteral("3"));
    // The refresh in settle() has run by now and must not have written the note's size over the
    // typed text.
    EXPECT_EQ(size.currentText(), QStringLiteral("3"));
    // The caret moved in the note does not take back the size still being typed.
    clickNote(QPoint(20, 5));
    EXPECT_EQ(size.currentText(), QStringLiteral("3"));
    // Confirmed with Return, the box follows the caret again.
    typeIntoBox(QStringLiteral("18"));
    // Return ends the typing, and from here on the box may be written to again.
    QTest::keyClick(size.lineEdit(), Qt::Key_Return);
    settle();
    clickNote(QPoint(5, 5));
    // The caret is back in the old text, whose size was not changed by the confirmed 18.
    EXPECT_EQ(size.currentText(), noteSize);
}

TEST_F(FrameReach, ThePaintingPanelsSizeBoxFollowsThePaintTool)
{
    openEveryKind();
    focus(QStringLiteral("Doodle"));
    settle();
    // Focusing the painting is enough to show the panel; the test stops here if it did not, as the
    // panel's content is needed next.
    ASSERT_TRUE(shown("dpPaintingProps")) << "shown with the painting";
    auto *painting = qobject_cast<TPaintingPanel *>(panel("dpPaintingProps").content());
    ASSERT_NE(painting, nullptr);
    const struct
    {
        const char *tool;
        const char *label;
        // False for the pen: the label falls back to plain "Size" and the box is disabled.
        bool sized;
    } tools[] = {
        { "qbaImgSprayMode", "Spray Size", true },
        { "qbaImgBrushMode", "Brush Size", true },
        { "qbaImgEraserMode", "Eraser Size", true },
        { "qbaImgPenMode", "Size", false },
    };
    // The tools are chosen one after another on the same painting, so the label and the box have
    // to change over each time.
    for (const auto &t : tools) {
        SCOPED_TRACE(t.tool);
        chooseCommand(t.tool);
        settle();
        EXPECT_EQ(painting->SpTBXLabelItem39->text(), QString::fromLatin1(t.label));
        EXPECT_EQ(painting->spePaintingNibSize->isEnabled(), t.sized);
        // The opacity setting applies to the pen as well, so it must not be disabled together with
        // the size.
        EXPECT_TRUE(painting->spePaintingColorAlpha->isEnabled());
    }
}

TEST_F(FrameReach, TheRulersMenuHidesTheRuler)
{
    openEveryKind();
    focus(QStringLiteral("Alpha"));
    settle();
    QWidget &ruler = *window->notePage()->RVRuler1();
    ASSERT_TRUE(ruler.isVisible());
    // Armed first, because the menu runs while the event below is being sent.
    WindowDriving::chooseInNextPopup(QStringLiteral("Hide Ruler"));
    const QPoint at = ruler.rect().center();
    // The event is built by hand with both the local and the screen position, as a context menu is
    // placed by the latter.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, ruler.mapToGlobal(at));
    // sendEvent() returns when the event has been handled, so the ruler can be checked on the next
    // line without a wait.
    QCoreApplication::sendEvent(&ruler, &request);
    EXPECT_FALSE(ruler.isVisible());
}

TEST_F(FrameReach, ATermChosenFromTheSearchHistoryGoesIntoBothSearchBoxes)
{
    openEveryKind();
    // Put straight into the history, so the test does not depend on running a search first.
    window->programSettings().MRUSearchTerms.add(QStringLiteral("apples"));
    choose({ "&Help", "Advanced" }); // the quick search bar's set
    auto *history = window->findChild<QToolButton *>(QStringLiteral("tbSearchHistory"));
    ASSERT_NE(history, nullptr);
    // The history entry is reached by clicking its button on the quick search bar, which the set
    // chosen above brings up.
    chooseOnButton(*history, { "apples" });
    auto *quickText = window->findChild<QLineEdit *>(QStringLiteral("cbNotesSearchTerm"));
    ASSERT_NE(quickText, nullptr);
    EXPECT_EQ(quickText->text(), QStringLiteral("apples"));
    // The term must reach the search panel as well as the quick box, so that a search from either
    // place looks for the same text.
    EXPECT_EQ(window->searchArea().panel().searchText(), QStringLiteral("apples"));
}

TEST_F(FrameReach, TheDocumentTabsScrollCommandsFollowWhereTheStripCanGo)
{
    DataFileFixture::Document notes;
    // Fifteen notes with long names make more tabs than fit, which the check on the arrows below
    // confirms.
    for (int id = 1; id <= 15; ++id) {
        DataFileFixture::Item note;
        note.id = id;
        note.name = QStringLiteral("A note with a long name %1").arg(id);
        note.kind = 2;
        notes.items.push_back(note);
    }
    openWindow(writeDataFile(QStringLiteral("notes.qbx"), notes));
    // A tab appears for an item once it has been shown, so each note is focused in turn.
    for (const DataFileFixture::Item &note : notes.items) {
        focus(note.name);
        settle();
    }
    TzarnTabset &strip = *window->HistoryTabs();
    ASSERT_TRUE(strip.scrollArrowsShown()) << "more tabs than the strip shows";
    QAction &left = *window->action(QStringLiteral("Action1"));
    QAction &right = *window->action(QStringLiteral("Action2"));
    // The strip's arrows clicked with the mouse; the two commands follow where the strip can still go.
    const auto clickArrow = [&strip, this](bool toLeft) {
        QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.scrollArrowRect(toLeft).center());
        settle();
    };
    window->updateActions();
    // Nothing is scrolled off to the left yet, so the strip can only go right.
    EXPECT_FALSE(left.isEnabled());
    ASSERT_TRUE(right.isEnabled());
    clickArrow(false);
    // One click on the arrow moves the strip by one tab, and from then on there is a way back to
    // the left.
    EXPECT_EQ(strip.scrolledTabs(), 1);
    EXPECT_TRUE(left.isEnabled());
    // Clicks on until the command says that the end is reached. The second condition ends the loop
    // even if the command never got disabled, and the check below then fails.
    while (right.isEnabled() && strip.scrolledTabs() < strip.count())
        clickArrow(false);
    EXPECT_FALSE(right.isEnabled()) << "the last tab is in sight";
    // One step back from the end is enough to make scrolling right possible again.
    clickArrow(true);
    EXPECT_TRUE(right.isEnabled());
}

TEST_F(FrameReach, SettingsAppliedTakeEffectAtOnce)
{
    openEveryKind();
    focus(QStringLiteral("Alpha"));
    // The settings dialog is opened and cancelled once, only to get hold of the request it was
    // given.
    prompts.settingsAnswers.push_back(std::nullopt);
    chooseCommand("qbaSettings");
    // A copy of the current settings as the dialog received them. Each answer below changes a few
    // values and leaves the others as they were.
    TSettingsRequest applied = prompts.settingsRequests.back();
    applied.settings.AutoScanForHyperLinks = false;
    prompts.settingsAnswers.push_back(applied);
    chooseCommand("qbaSettings");
    // Typed while scanning is off, so the address must stay plain text for now.
    typeIntoNote(QStringLiteral(" see www.example.com"));
    QCoreApplication::processEvents();
    RichViewEdit &note = *window->notePage()->rve();
    const auto targetInAddress = [&note] {
        note.setCaretPosition(int(note.richDocument().plainText().size()) - 3);
        return HyperlinkTargetAtCaret(note);
    };
    ASSERT_TRUE(targetInAddress().isEmpty());

    // Three settings change in one answer, and each is checked for its effect in the open window
    // without reopening the document.
    applied.settings.ShowHint = false;
    applied.settings.AutoScanForHyperLinks = true;
    applied.settings.AutoShowTableProps = true;
    prompts.settingsAnswers.push_back(applied);
    chooseCommand("qbaSettings");

    // The note was scanned for addresses at once.
    EXPECT_EQ(targetInAddress(), QLatin1String("www.example.com"));

    // Tooltips are off for every widget.
    EXPECT_FALSE(TTooltipSwitch::shown());
    // The button is looked up through its command, so its place on the toolbar does not matter.
    QWidget &button
        = *window->frame().toolBar(QStringLiteral("tbMain"))->widgetForAction(window->action(QStringLiteral("qbaNew")));
    // A tooltip request made by hand, so there is no need to wait for the hover delay. The same
    // event is sent again at the end.
    QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), button.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&button, &hover);
    EXPECT_FALSE(QToolTip::isVisible());

    // "Table Tab": the caret entering a table brings the table panel forward.
    chooseCommand("qbaShowPanelStyles");
    // The styles panel has just been brought forward, so the table panel is out of sight and can
    // be seen to come up.
    ASSERT_FALSE(shown("dpTableProps"));
    note.setFocus();
    QTextCursor cursor = note.textCursor();
    // insertTable() leaves this cursor in the first cell. It is a copy, however, and the note's
    // caret enters the table only when the cursor is set back below.
    cursor.movePosition(QTextCursor::End);
    cursor.insertTable(2, 2);
    // This is the moment the caret enters the table, which must bring the table panel forward.
    note.setTextCursor(cursor);
    settle();
    EXPECT_TRUE(shown("dpTableProps"));

    applied.settings.ShowHint = true;
    prompts.settingsAnswers.push_back(applied);
    chooseCommand("qbaSettings");
    EXPECT_TRUE(TTooltipSwitch::shown());
    // The identical request now shows a tooltip, so it was the setting that held it back before.
    QCoreApplication::sendEvent(&button, &hover);
    EXPECT_TRUE(QToolTip::isVisible());
    // A tooltip belongs to the whole application and would otherwise be left on the screen.
    QToolTip::hideText();
}

TEST_F(FrameReach, TheDrawingViewsHintFollowsItsInsertModeWithAPicture)
{
    openEveryKind();
    focus(QStringLiteral("Sketch"));
    settle();
    TBlockEditor &drawing = window->drawingPage()->BlockDraw();
    chooseCommand("beaDrawRectangle");
    settle();
    // The hints for the drawing modes start with "#", while the one for the select mode below does
    // not.
    EXPECT_EQ(drawing.statusTip(), QStringLiteral("#Left click and drag mouse to draw Rectangle"));
    chooseCommand("qbaArrowMode");
    settle();
    EXPECT_EQ(drawing.statusTip(), QStringLiteral("#Left click and drag mouse to draw an Arrow"));
    chooseCommand("beaSelectMode");
    settle();
    // Back in the select mode the hint must change too, or it would go on describing the arrow.
    EXPECT_EQ(drawing.statusTip(), QStringLiteral("Ctrl+LeftClick to launch: "));

    // The second argument alone decides about the picture. The two texts are arbitrary.
    window->setHintCaption(QStringLiteral("Left click"), true);
    EXPECT_TRUE(window->hintPictureShown());
    window->setHintCaption(QStringLiteral("Ready"), false);
    EXPECT_FALSE(window->hintPictureShown());
}

TEST_F(FrameReach, SaveAndMinimizeAndSaveAndExitSaveFirstAndF4FoldsTheHeader)
{
    const QString file = writeDataFile(QStringLiteral("every.qbx"), EditorFixture::everyKind());
    openWindow(file);
    // The key presses below go to the focus widget, which needs an active window.
    QApplication::setActiveWindow(window.get());
    focus(QStringLiteral("Alpha"));
    settle();
    // Both commands save first, so they are disabled while there is nothing to save.
    EXPECT_FALSE(window->action(QStringLiteral("qbaSaveAndExit"))->isEnabled()) << "nothing to save";
    EXPECT_FALSE(window->action(QStringLiteral("qbaSaveAndMinimize"))->isEnabled());

    // F4 folds the item header to its title line and opens it again.
    window->notePage()->rve()->setFocus();
    // Sent to the note that has the focus, which shows that F4 works while typing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    EXPECT_EQ(window->PanelDocHeader()->height(), TItemHeader::SmallHeight);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    EXPECT_EQ(window->PanelDocHeader()->height(), TItemHeader::FullHeight);

    const QByteArray before = readFile(file);
    typeIntoNote(QStringLiteral(" more"));
    settle();
    ASSERT_TRUE(window->IsModified());
    // One key combination must save first and then minimise. The modified flag and the file's
    // bytes prove the save, the window state the rest.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(window->IsModified());
    EXPECT_NE(readFile(file), before) << "saved before it minimised";
    EXPECT_TRUE(window->isMinimized());

    // Brought back to normal, so the note can be typed into again.
    window->showNormal();
    typeIntoNote(QStringLiteral(" again"));
    settle();
    // The bytes after the first save. The exit must write the file again and not rely on that one.
    const QByteArray once = readFile(file);
    choose({ "&File", "Save and Exit" });
    EXPECT_FALSE(window->IsModified());
    EXPECT_NE(readFile(file), once);
    // The window closes without a question, as the changes are already saved by then.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FrameReach, TheFontBoxesShowTheFocusedShapesFont)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    // The fixture's sketch is swapped for a drawing with a rectangle before the file is written,
    // so the window loads a known first shape.
    for (DataFileFixture::Item &item : file.items)
        if (item.name == QLatin1String("Sketch"))
            item.content = drawingfixtures::rectDrawing();
    openWindow(writeDataFile(QStringLiteral("drawing.qbx"), file));
    QApplication::setActiveWindow(window.get());
    focus(QStringLiteral("Sketch"));
    settle();
    TBlockEditor &view = window->drawingPage()->BlockDraw();
    // The rectangle is the root's first child.
    drawing::Block &shape = *view.Document()->root()->child(0);
    drawing::TextBlock *text = shape.innerTextBlock();
    ASSERT_NE(text, nullptr) << "the rectangle has a text part";
    // Set on the shape's text part only, with values of its own, so the font boxes can show them
    // only by reading the focused shape.
    text->setFontFamily(QStringLiteral("Courier"));
    text->setFontSize(17);
    // The user clicks the shape.
    view.setFocus();
    const QRectF bounds = shape.getBoundsRect();
    // One unit inside the left edge at half the shape's height, turned from document to view
    // coordinates, so the click lands on the shape whatever the scroll or zoom.
    const QPoint middle = view.DocumentToScreen(QPointF(bounds.left() + 1, bounds.center().y()));
    pressAt(*view.viewport(), middle);
    releaseAt(*view.viewport(), middle);
    settle();
    // The state is a set of bits, so the focus bit is tested on its own and others may be set as
    // well.
    EXPECT_TRUE(shape.state() & drawing::Block::kFocused);
    EXPECT_EQ(window->fontBoxes().lstFonts().currentText(), QStringLiteral("Courier"));
    EXPECT_EQ(window->fontBoxes().cmbFontSize().currentText(), QStringLiteral("17"));
}

TEST_F(FrameReach, TheColourBarIsABarOfThePageThatDocksAtItsTopOrBottom)
{
    showWindow();
    QToolBar &bar = window->colorBarDock();
    EXPECT_EQ(bar.objectName(), QStringLiteral("twNoteTextColors"));
    EXPECT_EQ(bar.windowTitle(), QStringLiteral("Text Color Bar"));
    // Exactly the top and the bottom: the bar must not be dockable at the sides.
    EXPECT_EQ(bar.allowedAreas(), Qt::TopToolBarArea | Qt::BottomToolBarArea);
    // The page area is itself a main window inside the editor's, so the bar docks at the edges of
    // the page and not at those of the whole window.
    auto *pageFrame = qobject_cast<QMainWindow *>(window->centralWidget());
    ASSERT_NE(pageFrame, nullptr);
    EXPECT_EQ(pageFrame->toolBarArea(&bar), Qt::BottomToolBarArea);
    EXPECT_TRUE(bar.isMovable());
    EXPECT_TRUE(window->colorBar().isVisible());
}

TEST_F(FrameReach, TheToolbarSetsComeFromTheHelpMenuAndLargeIconsFromAToolbarsRightClick)
{
    showWindow();
    // Visible in the "Advanced" set and hidden in the "Simple" one, so it shows which set is on.
    QToolBar &outlineView = *window->frame().toolBar(QStringLiteral("tbOutlineView"));
    choose({ "&Help", "Advanced" });
    settle();
    EXPECT_TRUE(outlineView.isVisible());
    // The tab of the helper bar must agree with the set chosen from the menu: 1 is "Advanced" and
    // 0 is "Simple".
    EXPECT_EQ(window->frame().setTabs().TabIndex(), 1);
    choose({ "&Help", "Simple" });
    settle();
    EXPECT_FALSE(outlineView.isVisible());
    EXPECT_EQ(window->frame().setTabs().TabIndex(), 0);

    // The right click's menu on the main toolbar: "Large Icons" switches that toolbar only.
    QToolBar &main = *window->frame().toolBar(QStringLiteral("tbMain"));
    QToolBar &outlineBar = *window->frame().toolBar(QStringLiteral("tbOutlineBar"));
    // Both sizes are taken before the switch. The main toolbar's must change, and the other's must
    // not.
    const QSize large = main.iconSize();
    const QSize other = outlineBar.iconSize();
    bool offered = false;
    WindowDriving::whenPopup([&offered](QMenu &popUp) {
        QAction *entry = WindowDriving::entryCaptioned(popUp.actions(), QStringLiteral("Large Icons"));
        // Stays false if the entry is missing or not checked. The main toolbar starts with large
        // icons, so the choice that follows turns them off.
        offered = entry && entry->isChecked();
        WindowDriving::chooseInNextPopup(QStringLiteral("Large Icons"));
    });
    const QPoint inside(4, main.height() / 2);
    // Sent to the toolbar itself, near its left end, so the menu is the one of this toolbar.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, main.mapToGlobal(inside));
    QCoreApplication::sendEvent(&main, &rightClick);
    EXPECT_TRUE(offered);
    EXPECT_NE(main.iconSize(), large);
    EXPECT_EQ(outlineBar.iconSize(), other);
}

TEST_F(FrameReach, TheOutlineDisplayEntriesAndTheButtonStylesWorkThroughTheMenus)
{
    openEveryKind();
    // A reference to the outline's own options, so each check reads the state after the latest
    // choice.
    const TOutlineViewOptions &look = window->vst()->viewOptions();
    ASSERT_TRUE(look.showIcons);
    choose({ "&Navigator", "Customize Outline Display", "Show Outline Icons" });
    EXPECT_FALSE(look.showIcons);
    choose({ "&Navigator", "Customize Outline Display", "Show Horizontal Lines" });
    EXPECT_TRUE(look.horizontalGridLines);
    // The styles are mutually exclusive and the two menus take turns, so a choice in one has to
    // replace what the other set. Triangles come first and last, which shows that the style can be
    // chosen again after others.
    const struct
    {
        QStringList path;
        TOutlineViewOptions::ButtonStyle style;
    } styles[] = {
        { { "&Navigator", "Customize Outline Display", "Show Buttons as Triangles" },
            TOutlineViewOptions::ButtonTriangles },
        { { "&View", "Show Buttons as Squares" }, TOutlineViewOptions::ButtonSquare },
        { { "&Navigator", "Customize Outline Display", "Show Buttons as Diamonds" },
            TOutlineViewOptions::ButtonDiamond },
        { { "&View", "Show Buttons as Triangles" }, TOutlineViewOptions::ButtonTriangles },
    };
    for (const auto &c : styles) {
        SCOPED_TRACE(c.path.join(u'/').toStdString());
        choose(c.path);
        EXPECT_EQ(look.buttonStyle, c.style);
        settle();
        // The command must be checked for triangles and unchecked for the other styles, so both
        // directions are compared at once.
        EXPECT_TRUE(window->action(QStringLiteral("qbaShowOutlineButtonTriangles"))->isChecked()
            == (c.style == TOutlineViewOptions::ButtonTriangles));
    }
}

TEST_F(FrameReach, TheHelperBarItsLogoAndItsTabsWorkThroughTheViewMenuAndTheMouse)
{
    showWindow();
    TWindowFrame &frame = window->frame();
    QToolBar &helper = frame.helperBar();
    QWidget *logo = helper.findChild<QLabel *>(QStringLiteral("ZarnBarImage1"));
    ASSERT_NE(logo, nullptr);
    ASSERT_TRUE(helper.isVisible());
    ASSERT_TRUE(logo->isVisible());
    choose({ "&View", "Show Zarn Logo" });
    EXPECT_FALSE(logo->isVisible());
    choose({ "&View", "Show Zarn Logo" });
    EXPECT_TRUE(logo->isVisible());

    // A click on a tab of the helper bar switches the toolbar set.
    TzarnTabset &tabs = frame.setTabs();
    QToolBar &outlineView = *frame.toolBar(QStringLiteral("tbOutlineView"));
    // The second tab is the advanced set and the first the simple one. The row of tabs, the
    // toolbar and the command's check mark all have to follow the click.
    for (const auto &[tab, advanced] : { std::pair(1, true), std::pair(0, false) }) {
        const QPoint at = tabs.tabRect(tab).center();
        pressAt(tabs, at);
        releaseAt(tabs, at);
        settle();
        EXPECT_EQ(tabs.TabIndex(), tab);
        EXPECT_EQ(outlineView.isVisible(), advanced);
        // The command must follow a click on the tab too, or the Help menu would show the wrong
        // set.
        EXPECT_EQ(window->action(QStringLiteral("qbaAdvanced"))->isChecked(), advanced);
    }

    choose({ "&View", "Show Helper Bar" });
    EXPECT_FALSE(helper.isVisible());
    settle();
    // The logo sits on the hidden bar, so switching it would have no visible effect.
    EXPECT_FALSE(window->action(QStringLiteral("qbaShowZarnLogo"))->isEnabled()) << "no logo without its bar";
    choose({ "&View", "Show Helper Bar" });
    EXPECT_TRUE(helper.isVisible());
    // The logo's own setting survives while the bar is hidden, and it comes back with the bar.
    EXPECT_TRUE(logo->isVisible());
}

TEST_F(FrameReach, TheHeaderFoldsByItsButtonAndByTheViewMenu)
{
    openEveryKind();
    focus(QStringLiteral("Alpha"));
    settle();
    TItemHeader &header = *window->PanelDocHeader();
    // The steps below rely on the header starting unfolded.
    ASSERT_EQ(header.height(), TItemHeader::FullHeight);
    // The button and the menu entry switch the same state. The header is folded by one and opened
    // by the other, and then the other way round, so a state kept twice would show up.
    click(*header.TBXButton1);
    EXPECT_EQ(header.height(), TItemHeader::SmallHeight);
    choose({ "&View", "Toggle Header Display" });
    EXPECT_EQ(header.height(), TItemHeader::FullHeight);
    choose({ "&View", "Toggle Header Display" });
    EXPECT_EQ(header.height(), TItemHeader::SmallHeight);
    click(*header.TBXButton1);
    EXPECT_EQ(header.height(), TItemHeader::FullHeight);
}

} // namespace
