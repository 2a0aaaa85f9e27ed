// The editor window's frame as the window assembles it: commands by name, the update pass, menus and toolbars that
// follow the shown item, the help, settings and layout commands, and the outline's view switches.
#include "core/controller/namedcolors.h"
#include "core/utils/makeraddress.h"
#include "editor/format/fontboxes.h"
#include "editor/format/themearea.h"
#include "editor/note/noteoverlay.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/pages/itemheader.h"
#include "editor/window/actionupdater.h"
#include "editor/window/docklayer.h"
#include "editor/window/editortrayicon.h"
#include "editor/window/hostpanel.h"
#include "editor/window/menulayout.h"
#include "editor/window/shortcutspage.h"
#include "editor/window/windowframe.h"
#include "editor/window/windowlayout.h"
#include "editortesthelpers.h"
#include "platform/graphics/color.h"
#include "platform/richtext/richviewedit.h"
#include "support/testoutput.h"
#include "ui/textcolorbar.h"
#include "ui/windowmagnet.h"
#include "windowdriving.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>

namespace {

// Fixture for the tests below. They work on one window at a time, held in `window`, and reach its
// commands through the shown menus and toolbars, so a command that works but has no reachable
// entry still fails its test.
class WindowChromeTest : public EditorWindowTest
{
protected:
    // Writes a fresh data file and opens it. The tests that start here look items up by name and
    // rely on Alpha, Beta, Notebook and Picture being in it.
    TMainEditor &openEveryKind()
    {
        return openWindow(writeDataFile(QStringLiteral("every.qbx"), EditorFixture::everyKind()));
    }

    // Asks whether the menu has its place on the menu bar, not whether it is popped up at the
    // moment. The caption is given with its ampersand, as in "&Insert".
    bool menuShown(const char *caption) const
    {
        return window->frame().menu(QString::fromUtf8(caption))->menuAction()->isVisible();
    }

    // `isVisibleTo` leaves out the state of the window itself: a toolbar counts as shown if it
    // would appear once the window does.
    bool toolBarShown(const char *name) const
    {
        return window->frame().toolBar(QString::fromLatin1(name))->isVisibleTo(window.get());
    }

    // The command chosen as a user does: its entry on the menu bar (opened with a click, the entry reached with the
    // keys), or its button on a shown toolbar.
    void trigger(const char *name) const
    {
        // The ASSERT after this lookup only leaves `trigger`, not the test that called it. With an
        // unknown name the test carries on with the command not chosen, so later failures may
        // follow from this one.
        QAction *command = window->action(QString::fromLatin1(name));
        ASSERT_NE(command, nullptr) << name;
        // Brings the enabled and visible states up to date first, since the command is looked for
        // among what the user could choose right now.
        window->updateActions();
        EXPECT_TRUE(WindowDriving::chooseCommand(*window, *command)) << name;
        // Lets work that the command queued in the event loop finish, so that callers can check
        // its effects straight after `trigger` returns.
        QCoreApplication::processEvents();
    }
};

// Guards the layout tables against misspelt or removed commands. A "-" in a table is no command
// name and is let through; any other name has to resolve to an action of the window.
TEST_F(WindowChromeTest, EveryMenuAndToolbarNamesACommandOfTheWindow)
{
    showWindow();
    for (const TMenuLayout &menu : MainMenuLayout)
        for (const char *name : menu.items)
            EXPECT_TRUE(std::string_view(name) == "-" || window->action(QString::fromLatin1(name))) << name;
    for (const TToolBarLayout &toolBar : ToolBarLayouts)
        for (const char *name : toolBar.items)
            EXPECT_TRUE(std::string_view(name) == "-" || window->action(QString::fromLatin1(name))) << name;
    // The outline lives in the navigator's dock.
    EXPECT_EQ(window->docks().panel(QStringLiteral("dpOutline"))->content(), window->vst());
}

// The tools panel's own menu docks it left or right or lets it float; the entry of the place it has is disabled.
TEST_F(WindowChromeTest, TheToolsPanelsMenuOffersEveryPlaceButTheOneThePanelHas)
{
    openEveryKind();
    trigger("qbaShowPanelHyperlinks");
    THostPanel &tools = window->docks().tools();
    const QStringList places { QStringLiteral("Dock on Left"), QStringLiteral("Dock on Right"), QStringLiteral("Undock") };
    // Opens the panel's menu, notes which of the three places are enabled and closes it without
    // choosing. The popup handler is set up before the click so that it is in place when the menu
    // opens, and it writes into a local by reference, so it has to run before the lambda returns.
    const auto offered = [&tools, &places] {
        QStringList enabled;
        WindowDriving::whenPopup([&enabled, &places](QMenu &menu) {
            for (const QString &place : places)
                if (QAction *entry = WindowDriving::entryCaptioned(menu.actions(), place); entry && entry->isEnabled())
                    enabled << place;
            menu.close();
        });
        // A floating panel is a window of its own, while a docked one belongs to the main window,
        // so the window to activate is asked for anew each time.
        QApplication::setActiveWindow(tools.window());
        QTest::mouseClick(&tools.menuButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        return enabled;
    };
    // No place follows itself in this order, so the entry to choose is never the one disabled by
    // the step before. The steps cover floating a docked panel, docking a floating one, and moving
    // from right to left directly.
    for (const QString &place : { places[0], places[2], places[1], places[0] }) {
        SCOPED_TRACE(place.toStdString());
        ASSERT_TRUE(tools.menuButton().isVisible());
        QApplication::setActiveWindow(tools.window());
        ASSERT_TRUE(WindowDriving::chooseFromButtonMenu(tools.menuButton(), { place }));
        QCoreApplication::processEvents();
        EXPECT_EQ(tools.isFloating(), place == places[2]);
        if (!tools.isFloating())
            EXPECT_EQ(window->dockWidgetArea(&tools),
                place == places[0] ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea);
        // The menu should now offer the other two places in the order of `places`: after "Dock on
        // Left", that is "Dock on Right" and "Undock".
        QStringList others = places;
        others.removeOne(place);
        EXPECT_EQ(offered(), others);
    }
}

TEST_F(WindowChromeTest, TheUpdatePassWaitsWhileTheWindowIsNotReadyHiddenOrMinimised)
{
    // Builds the window directly instead of through `showWindow`, because the first check needs a
    // window that exists but has not been shown.
    window = std::make_unique<TMainEditor>(settings, &prompts);
    TActionUpdater &updater = window->updater();
    updater.requestUpdate();
    QCoreApplication::processEvents();
    EXPECT_EQ(updater.passCount(), 0) << "not shown yet";

    window->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->Ready());
    // A further round of the event loop, so that a pass queued while the window was becoming ready
    // is counted too.
    QCoreApplication::processEvents();
    const int shownPasses = updater.passCount();
    EXPECT_GT(shownPasses, 0);

    window->showMinimized();
    QCoreApplication::processEvents();
    // The count is read after the window is minimised, so passes caused by the change of state
    // itself fall into the baseline and only the request that follows is tested.
    const int minimisedPasses = updater.passCount();
    updater.requestUpdate();
    QCoreApplication::processEvents();
    EXPECT_EQ(updater.passCount(), minimisedPasses) << "minimised";
    // No new request is made here. The pass count has to grow from restoring the window alone,
    // which shows that the request made while minimised was not lost.
    window->showNormal();
    QCoreApplication::processEvents();
    EXPECT_GT(updater.passCount(), minimisedPasses) << "restored: the waiting pass runs";

    window->hide();
    QCoreApplication::processEvents();
    // As with minimising, the baseline is taken after the change of state.
    const int hiddenPasses = updater.passCount();
    updater.requestUpdate();
    QCoreApplication::processEvents();
    EXPECT_EQ(updater.passCount(), hiddenPasses) << "hidden";
}

TEST_F(WindowChromeTest, CategoryMenusAndContextToolbarsFollowTheShownItemAndTheFocus)
{
    openEveryKind();
    // Alpha comes twice with only the focus changed, which separates the two rules: the Insert
    // menu needs the note to have the focus, while the insert toolbar stays for the item even when
    // the outline has it. Notebook swaps in its own toolbar, and Picture shows neither toolbar.
    const struct
    {
        const char *item;
        bool noteFocused;
        bool insertMenu;
        bool insertTools;
        bool notebookTools;
    } cases[] = {
        { "Alpha", true, true, true, false },
        { "Alpha", false, false, true, false },
        { "Notebook", false, false, false, true },
        { "Picture", false, false, false, false },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(std::string(entry.item) + (entry.noteFocused ? ", note focused" : ""));
        // The item is shown first and the keyboard focus set afterwards, so the widget under test
        // has the focus whatever choosing the item did to it.
        focus(QString::fromLatin1(entry.item));
        if (entry.noteFocused)
            window->notePage()->rve()->setFocus();
        else
            window->vst()->setFocus();
        // Runs the update now rather than waiting for a queued pass, so the checks below see the
        // state for this item and focus.
        window->updateActions();
        EXPECT_EQ(menuShown("&Insert"), entry.insertMenu);
        EXPECT_EQ(toolBarShown("tbInsertTools"), entry.insertTools);
        EXPECT_EQ(toolBarShown("tbNoteBookTools"), entry.notebookTools);
        // The control in each case: a menu that depends on neither item nor focus has to stay.
        EXPECT_TRUE(menuShown("&File"));
    }
}

TEST_F(WindowChromeTest, WithAutoHideOffTheContextToolbarsKeepTheUsersArrangement)
{
    openEveryKind();
    // The command is a switch and the setting is off after one use, so this test depends on
    // auto-hide being on at the start.
    trigger("qbaAutoHideToolbars");
    EXPECT_FALSE(window->settings().AutoHideToolbars);
    focus(QStringLiteral("Notebook"));
    window->updateActions();
    // The state is recorded, not prescribed, as only its staying the same matters. Notebook and
    // Alpha are chosen because with auto-hide on they differ: the insert toolbar is hidden for the
    // first and shown for the second.
    const bool insertTools = toolBarShown("tbInsertTools");
    focus(QStringLiteral("Alpha"));
    window->updateActions();
    EXPECT_EQ(toolBarShown("tbInsertTools"), insertTools);
}

TEST_F(WindowChromeTest, TheCustomizersToolbarsShowAtOnceAndTheFontBoxesStayOnTheirToolbar)
{
    openEveryKind();
    window->updateActions();
    QToolBar &fontFormat = *window->frame().toolBar(QStringLiteral("tbFontFormat"));
    // Counts the widgets on the toolbar. Qt holds a widget placed on a toolbar in a
    // `QWidgetAction`, whereas commands are plain actions, so the type tells the font boxes from
    // the commands.
    const auto boxActions = [&fontFormat] {
        return std::count_if(fontFormat.actions().cbegin(), fontFormat.actions().cend(),
            [](const QAction *action) { return qobject_cast<const QWidgetAction *>(action) != nullptr; });
    };
    const qsizetype fontBoxes = boxActions();
    ASSERT_GT(fontBoxes, 0);
    // The first round is cancelled. It serves to capture the toolbar contents handed to the
    // customizer, which the test then edits and returns as the answer of the second round.
    prompts.toolbarAnswers.push_back(std::nullopt);
    trigger("qbaCustomizeToolbars");
    ASSERT_EQ(prompts.toolbarRequests.size(), 1U);
    std::vector<TToolbarContent> toolbars = prompts.toolbarRequests[0].toolbars;
    ASSERT_EQ(toolbars[1].name, QStringLiteral("tbFontFormat"));
    EXPECT_FALSE(toolbars[1].items.contains(QStringLiteral("lstFonts"))) << "the font boxes are not commands";
    EXPECT_FALSE(toolbars[1].items.contains(QStringLiteral("cmbFontSize"))) << "the font boxes are not commands";
    // Edits by position: entry 0 is checked below as `tbMain` and entry 1 was asserted to be
    // `tbFontFormat`. The two commands are listed in a chosen order so that order can be checked
    // as well as membership.
    toolbars[0].items = QStringList({ "qbaSaveQbxFile", "qbaNew" });
    toolbars[1].items = QStringList({ "qbaUndo" });
    toolbars[1].visible = true;
    prompts.toolbarAnswers.push_back(toolbars);
    trigger("qbaCustomizeToolbars");

    const QList<QAction *> main = window->frame().toolBar(QStringLiteral("tbMain"))->actions();
    ASSERT_EQ(main.size(), 2);
    EXPECT_EQ(main[0]->objectName(), QStringLiteral("qbaSaveQbxFile"));
    // The commands that were on the toolbar give way to the single Undo, while the font boxes
    // survive although the answer never listed them. With two boxes, for example, three actions
    // remain, and Undo stands ahead of the boxes.
    EXPECT_EQ(fontFormat.actions().size(), fontBoxes + 1);
    EXPECT_EQ(fontFormat.actions().value(0)->objectName(), QStringLiteral("qbaUndo"));
    EXPECT_TRUE(window->fontBoxes().lstFonts().isVisibleTo(&fontFormat));
    EXPECT_TRUE(toolBarShown("tbFontFormat"));
}

TEST_F(WindowChromeTest, HelpCommandsOpenTheirPagesAndTheAboutBox)
{
    showWindow();
    const std::pair<const char *, const char *> topics[] = {
        { "qbaGettingStarted", "Getting Started.html" },
        { "qbaKeyboardShortcuts", "Keyboard Shortcuts.html" },
        { "qbaCustomerSupport", "Support.html" },
        { "qbaFeedback", "Feedback.html" },
    };
    for (const auto &[command, topic] : topics) {
        // Menu entries are found by caption, and the caption is read from the action itself, so
        // rewording a command does not break this loop.
        window->updateActions();
        EXPECT_TRUE(WindowDriving::chooseFromMenu(*window, { "&Help", window->action(QString::fromLatin1(command))->text() }))
            << command;
        EXPECT_EQ(prompts.helpTopics.back(), QString::fromLatin1(topic)) << command;
    }
    // Ctrl+F1 pressed where the focus is.
    prompts.helpTopics.clear();
    // The key goes to whichever widget holds the focus, here set to the outline, to show that the
    // shortcut works away from the menus.
    window->vst()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ControlModifier);
    // Comparing the whole list also proves that one key press opens the page once and not twice.
    EXPECT_EQ(prompts.helpTopics, (std::vector<QString> { QStringLiteral("Keyboard Shortcuts.html") }));
    // The Helper Bar's "Help" button holds the same menu.
    auto *help = window->frame().helperBar().findChild<QToolButton *>(QStringLiteral("tbZarnHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(WindowDriving::chooseFromButtonMenu(*help, { "Feedback" }));
    EXPECT_EQ(prompts.helpTopics.back(), QStringLiteral("Feedback.html"));
    // "Zarn Online" opens the maker's site of the build; a build without one offers no such entry.
    QMenu &helpMenu = *window->frame().menu(QStringLiteral("&Help"));
    // Looks at the entry's visibility, not its presence: the entry has to exist in the menu in
    // either build, hidden when the address is empty.
    const bool online = WindowDriving::entryCaptioned(helpMenu.actions(), QStringLiteral("Zarn Online"))->isVisible();
    EXPECT_EQ(online, !MakerWebAddress().isEmpty());
    if (online) {
        EXPECT_TRUE(WindowDriving::chooseFromMenu(*window, { "&Help", "Zarn Online" }));
        EXPECT_EQ(prompts.openedAddresses, (std::vector<QString> { MakerWebAddress() }));
    }
    trigger("qbaAbout");
    EXPECT_EQ(prompts.aboutProductLines, (std::vector<QString> { TfAbout::ProductLine }));
}

TEST_F(WindowChromeTest, SettingsApplyOnlyOnApplyAndTheTrayIconFollowsAtOnce)
{
    showWindow();
    ASSERT_FALSE(window->trayIconShown());
    // An empty answer stands for Cancel. The request it leaves behind is used below as the
    // starting point for the applied one.
    prompts.settingsAnswers.push_back(std::nullopt);
    trigger("qbaSettings");
    ASSERT_EQ(prompts.settingsRequests.size(), 1U);
    EXPECT_FALSE(window->settings().MinimiseToTray) << "Cancel changes nothing";

    // Starts from a copy of what the dialog was given, so the fields not set here go back
    // unchanged.
    TSettingsRequest applied = prompts.settingsRequests.front();
    applied.settings.MinimiseToTray = true;
    applied.settings.AutoSaveMinutes = 7;
    applied.settings.FThreshold = 21;
    applied.settings.KeepInsideDesktop = true;
    // The paste mode travels beside the settings, not inside them, and ends up in
    // `windowSettings()`, so it is checked separately from the others.
    applied.outlineDefaultPasteMode = 3;
    prompts.settingsAnswers.push_back(applied);
    trigger("qbaSettings");
    EXPECT_TRUE(window->settings().MinimiseToTray);
    EXPECT_EQ(window->settings().AutoSaveMinutes, 7);
    EXPECT_EQ(window->windowSettings().OutlineDefaultPasteMode, 3);
    EXPECT_TRUE(window->trayIconShown());
    // The threshold and the keep-inside switch have to reach the magnet object that is already in
    // use, not just the stored settings.
    EXPECT_EQ(window->magnet().MagnetThreshold, 21);
    EXPECT_TRUE(window->magnet().KeepInsideWorkArea);
    // The dialog opens with what the window holds now.
    prompts.settingsAnswers.push_back(std::nullopt);
    trigger("qbaSettings");
    EXPECT_TRUE(prompts.settingsRequests.back().settings.MinimiseToTray);
    EXPECT_EQ(prompts.settingsRequests.back().outlineDefaultPasteMode, 3);
}

// Pixels of the tree-line colour in the expand-button column of the outline's first row.
int treeLinePixels(TOutlineTreeView &tree)
{
    const QImage picture = tree.viewport()->grab().toImage();
    const QRect row = tree.visualRect(tree.model()->index(0, 0));
    // The row's rectangle begins to the right of its expand button, so half an indentation back is
    // the middle of the button's column. With the row at 20 and an indentation of 20, column 10 is
    // read.
    const int x = row.left() - tree.indentation() / 2;
    const QColor line = colorToQColor(clBtnShadow);
    int dots = 0;
    // Reads one pixel per line, from the first row down to the bottom of the viewport, so the
    // result measures how much of the column is drawn in the line colour.
    for (int y = row.top(); y < tree.viewport()->height(); ++y)
        dots += picture.pixelColor(x, y) == line ? 1 : 0;
    return dots;
}

TEST_F(WindowChromeTest, ViewSwitchesShowInTheOutlinesPaintingAndAreKeptWithTheWindow)
{
    openEveryKind();
    TOutlineTreeView &tree = *window->vst();
    // Focusing a row leaves the columns where they were.
    EXPECT_EQ(tree.horizontalScrollBar()->value(), 0);
    EXPECT_GT(treeLinePixels(tree), 0);
    trigger("qbaShowConnectingTreeLines");
    window->updateActions();
    EXPECT_FALSE(window->action(QStringLiteral("qbaShowConnectingTreeLines"))->isChecked());
    // Only the notebook's expand button is left of the lines.
    EXPECT_LT(treeLinePixels(tree), 12);

    // This index is used again after the icons are switched off, so the switch must not reset the
    // model.
    const QModelIndex alpha = window->outlineModel().indexOf(node(QStringLiteral("Alpha")));
    EXPECT_FALSE(alpha.data(Qt::DecorationRole).isNull());
    trigger("qbaShowOutlineIcons");
    // The model itself stops giving out the icon, so this holds without looking at the painting.
    EXPECT_TRUE(alpha.data(Qt::DecorationRole).isNull());

    trigger("qbaShowOutlineButtonDiamond");
    window->updateActions();
    EXPECT_EQ(tree.viewOptions().buttonStyle, TOutlineViewOptions::ButtonDiamond);
    EXPECT_TRUE(window->action(QStringLiteral("qbaShowOutlineButtonDiamond"))->isChecked());
    // The button styles exclude each other: choosing the diamond has to clear the mark on the
    // normal style.
    EXPECT_FALSE(window->action(QStringLiteral("qbaShowOutlineButtonNormal"))->isChecked());
}

QString writeLayout(const QString &fileName, bool headerVisible)
{
    // A default layout apart from its title and the header switch, so a visible effect on the
    // header can be put down to the layout having been applied.
    TWindowLayout layout;
    layout.DocHeaderVisible = headerVisible;
    layout.Title = QStringLiteral("Test layout");
    // An empty string from the writer means success; otherwise the returned text appears in the
    // failure message.
    EXPECT_EQ(writeWindowLayoutFile(fileName, layout, false), QString());
    return fileName;
}

TEST_F(WindowChromeTest, ChoosingALayoutAppliesItAndAnUnreadableOneChangesNothing)
{
    showWindow();
    const QString layout = writeLayout(path(QStringLiteral("no-header.qbw")), false);
    // The second value of the choice is whether to ask again at startup. It has to arrive in
    // `ShowLayoutChooserAtStartup`, here as true and in the next test as false.
    prompts.chooserAnswers.push_back(TLayoutChoice { layout, true });
    trigger("qbaChooseLayout");
    ASSERT_EQ(prompts.chooserRequests.size(), 1U);
    EXPECT_TRUE(prompts.chooserRequests.front().fromCommand);
    EXPECT_FALSE(window->PanelDocHeader()->isVisibleTo(window.get()));
    EXPECT_EQ(window->settings().CurrentLayoutFileName, layout);
    EXPECT_TRUE(window->settings().ShowLayoutChooserAtStartup);

    // The length is given because the data holds zero bytes. Without it the array would end at the
    // first of them, after 4 bytes instead of 12.
    const QString damaged = writeFile(QStringLiteral("damaged.qbw"), QByteArray("PK\x03\x04\0\0[Main]", 12));
    // The layout applied above has hidden the header, so it is shown again by hand. The last check
    // can then tell whether the failed load touched it.
    window->PanelDocHeader()->show();
    EXPECT_FALSE(window->LoadLayout(damaged));
    EXPECT_EQ(prompts.layoutErrors, QStringList { QStringLiteral("Unable to load and apply this layout file.") });
    EXPECT_TRUE(window->PanelDocHeader()->isVisibleTo(window.get()));
}

TEST_F(WindowChromeTest, TheChooserAtStartAsksWithoutCancelAndItsLayoutIsApplied)
{
    // Set before `showWindow`, because the chooser is asked for while the window starts.
    settings.ShowLayoutChooserAtStartup = true;
    const QString layout = writeLayout(path(QStringLiteral("no-header.qbw")), false);
    prompts.chooserAnswers.push_back(TLayoutChoice { layout, false });
    showWindow();
    ASSERT_EQ(prompts.chooserRequests.size(), 1U);
    // This flag is what tells the two ways in apart: false at startup, true when the command
    // opened the chooser.
    EXPECT_FALSE(prompts.chooserRequests.front().fromCommand);
    EXPECT_FALSE(window->PanelDocHeader()->isVisibleTo(window.get()));
    // The setting was true at the start of the test, so false here can only come from the answer
    // given in the chooser.
    EXPECT_FALSE(window->settings().ShowLayoutChooserAtStartup);
}

TEST_F(WindowChromeTest, TheColourBarColoursWhatHasTheFocus)
{
    openEveryKind();
    const TColor first = TNamedColors().entries().front().color;
    TTextColorBar &bar = window->colorBar();
    // The outline has the focus: a right click colours the selected items' rows, a left click their names.
    focus(QStringLiteral("Alpha"));
    window->vst()->setFocus();
    // Calls the bar's mouse handler directly with a point on it. The checks show which swatch each
    // point meets: x = 1 is the first named colour and x = 15 the second.
    bar.pbColorsDrawMouseUp(Qt::RightButton, QPoint(1, 5));
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.BackColor, uint32_t(first));
    EXPECT_TRUE(window->IsModified());
    bar.pbColorsDrawMouseUp(Qt::LeftButton, QPoint(15, 5));
    const TColor second = TNamedColors().entries()[1].color;
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.FontColor, uint32_t(second));
    // The left click also moves the bar's mark to the colour it used.
    EXPECT_EQ(bar.markedColor(), second);

    // Nothing selected: only the remembered colour changes.
    window->vst()->clearSelection();
    // Uses the second colour on purpose. Alpha's row already has the first, so a click that
    // wrongly coloured it would change the value checked next.
    bar.pbColorsDrawMouseUp(Qt::RightButton, QPoint(15, 5));
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.BackColor, uint32_t(first));

    // The note has the focus: the selected text takes the colour.
    focus(QStringLiteral("Beta"));
    RichViewEdit &note = *window->notePage()->rve();
    note.setFocus();
    note.selectAll();
    bar.pbColorsDrawMouseUp(Qt::LeftButton, QPoint(1, 5));
    QTextCursor start(note.document());
    // Qt reports the format of the character before the cursor, so position 1 reads the first
    // character of the note.
    start.setPosition(1);
    EXPECT_EQ(start.charFormat().foreground().color(), colorToQColor(colorToRgb(first)));
}

// Pixels of the page-break mark's colour on the line above the note's second paragraph.
int pageBreakPixels(RichViewEdit &note)
{
    // The mark is looked for at the second paragraph only, so callers need a note whose page break
    // stands right after its first paragraph.
    const QTextBlock second = note.document()->begin().next();
    const int y
        = int(note.document()->documentLayout()->blockBoundingRect(second).top()) - note.verticalScrollBar()->value();
    const QImage picture = note.viewport()->grab().toImage();
    const QRgb mark = note.palette().color(QPalette::Mid).rgb();
    // The most on any one line near the paragraph's top.
    int most = 0;
    // Searches two lines either way, so 178 to 182 for a paragraph at 180, and keeps within the
    // picture. Taking the largest count and not the sum means that a mark several lines thick is
    // not counted as a wider one.
    for (int line = std::max(0, y - 2); line <= y + 2 && line < picture.height(); ++line) {
        int pixels = 0;
        for (int x = 0; x < picture.width(); ++x)
            pixels += picture.pixel(x, line) == mark ? 1 : 0;
        most = std::max(most, pixels);
    }
    return most;
}

TEST_F(WindowChromeTest, NoteMarksShowWhileTheirSwitchesAreOn)
{
    openEveryKind();
    focus(QStringLiteral("Alpha"));
    RichViewEdit &note = *window->notePage()->rve();
    QTextCursor end(note.document());
    end.movePosition(QTextCursor::End);
    QTextBlockFormat newPage;
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // The new block becomes the second paragraph only if Alpha's note has a single one to begin
    // with, which the assertion below makes sure of before pixels are measured there.
    end.insertBlock(newPage);
    end.insertText(QStringLiteral("On the next page"));
    ASSERT_TRUE(note.document()->begin().next().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    // Page breaks and anchor markers start shown; each switch hides its marks and shows them again.
    EXPECT_GT(pageBreakPixels(note), note.viewport()->width() / 3);
    trigger("qbaShowPageBreaks");
    // Exactly zero, so with the switch off nothing else near that line may be painted in the
    // mark's colour.
    EXPECT_EQ(pageBreakPixels(note), 0);
    trigger("qbaShowPageBreaks");
    EXPECT_GT(pageBreakPixels(note), note.viewport()->width() / 3);

    EXPECT_TRUE(note.showCheckpoints());
    trigger("qbaShowAnchorsInNote");
    EXPECT_FALSE(note.showCheckpoints());
    trigger("qbaShowAnchorsInNote");
    EXPECT_TRUE(note.showCheckpoints());
    // The margin guides start hidden, unlike the two marks above, so the first use turns them on.
    // Both the setting and the note's overlay are checked, as the switch has to reach each of
    // them.
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("tbaShowHelperNoteMargins"))));
    EXPECT_TRUE(window->settings().ShowHelperNoteMargins);
    EXPECT_TRUE(window->notePage()->overlay().guidesShown());
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("tbaShowHelperNoteMargins"))));
    EXPECT_FALSE(window->settings().ShowHelperNoteMargins);
    EXPECT_FALSE(window->notePage()->overlay().guidesShown());
}

TEST_F(WindowChromeTest, TheShippedShortcutsPageListsEveryCommandWithAKey)
{
    showWindow();
    // The page is built from the live window's actions, so a changed key or caption shows up here
    // without any list kept by hand.
    const QString page = KeyboardShortcutsPage(window->actions());
    EXPECT_TRUE(page.contains(QStringLiteral("<tr><td>Add Note</td><td><kbd>F10</kbd></td></tr>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<tr><td>Settings and Preferences</td><td><kbd>Ctrl+T</kbd></td></tr>")));
    // A changed key table makes a new page: the test output holds it for the help folder.
    QFile generated(testOutputPath(QStringLiteral("Keyboard Shortcuts.html")));
    // Written before the comparison, so that a mismatch leaves the new page ready to copy. Opened
    // without text mode, so line endings stay as generated.
    ASSERT_TRUE(generated.open(QIODevice::WriteOnly));
    generated.write(page.toUtf8());
    QFile shipped(QStringLiteral(QB_SHIPPED_DATA_DIR "/Help/QuillboxPro/Keyboard Shortcuts.html"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // Compares inside EXPECT_TRUE so that a failure prints the copy instruction and not both pages
    // in full. The match is exact, down to spaces and line endings.
    EXPECT_TRUE(QString::fromUtf8(shipped.readAll()) == page)
        << "copy " << generated.fileName().toStdString() << " into data/Help/QuillboxPro/";
}

} // namespace
