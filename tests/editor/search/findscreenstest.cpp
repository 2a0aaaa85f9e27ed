// Finding as a user sees it: the Search panel with every option group, a chosen item and sorted results; the Back
// button's drop-down; the note's context menu with the content of other notes to insert. Saved under test-output
// for review; make test runs these on an Xvfb display (the "X11" in their names selects them).
#include "../editortesthelpers.h"
#include "editor/search/searcharea.h"
#include "editor/search/searchpanel.h"
#include "editor/window/windowframe.h"
#include "support/eventwaiting.h"
#include "support/screensettle.h"
#include "support/testoutput.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Stages three scenes of finding in an editor window, saves a screen picture of each and checks
// one telling fact about it, such as the first row after sorting. SetUp opens the every-kind
// document afresh for each test, so the items, the history and the window size do not depend on
// the order of the tests. The two menu tests take their picture while the pop-up is open and close
// it afterwards.
class FindScreensOnX11 : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        openWindow(writeDataFile(QStringLiteral("find.qbx"), EditorFixture::everyKind()));
        // A fixed size keeps the layout comparable between pictures; the events are settled so
        // that no test acts on a half-laid-out window.
        window->resize(1000, 700);
        settleEvents();
    }


    static void press(QWidget &widget, Qt::Key key)
    {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }
};

TEST_F(FindScreensOnX11, TheSearchPanelWithItsOptionsAChosenItemAndSortedResults)
{
    // Three hits in Alpha against one in Beta give the count column something to sort by.
    focus(QStringLiteral("Alpha"));
    typeIntoNote(QStringLiteral(" plan plan plan"));
    focus(QStringLiteral("Beta"));
    typeIntoNote(QStringLiteral(" plan"));
    trigger("qbaShowPanelSearch");
    for (const char *group : { "qbaASearchShowIn", "qbaASearchShowFolders", "qbaASearchShowOptions" })
        trigger(group);
    TSearchPanel &panel = window->searchArea().panel();
    // Set before the click, so that the choice is ready when the folder button asks for it.
    prompts.searchItems = { 1 };
    panel.findChild<QToolButton *>(QStringLiteral("ButtonSearchFolder"))->click();
    panel.findChild<QCheckBox *>(QStringLiteral("cbSearchIncludeSubFolders"))->setChecked(true);
    panel.setSearchText(QStringLiteral("plan"));
    trigger("qbaASearchGo");
    window->searchArea().waitForSearch();
    // Rows reach the tree through the event loop, and sorting shows nothing until both are there.
    ASSERT_TRUE(processEventsUntil([&panel] { return panel.results().topLevelItemCount() == 2; }));
    // One click sorts upwards: Beta with 1 comes before Alpha with 3.
    panel.headerClicked(TSearchPanel::CountColumn);
    grabScreen("panel-search-sorted.png");
    EXPECT_EQ(panel.results().topLevelItem(0)->text(TSearchPanel::NameColumn), QStringLiteral("Beta"));
}

TEST_F(FindScreensOnX11, TheBackButtonsDropDown)
{
    // Sketch is left showing, so the newest step back is Doodle, the menu's first entry.
    for (const char *name : { "Alpha", "Picture", "Doodle", "Sketch" })
        focus(QString::fromLatin1(name));
    QToolBar &toolBar = *window->frame().toolBar(QStringLiteral("tbMain"));
    auto *back
        = qobject_cast<QToolButton *>(toolBar.widgetForAction(window->action(QStringLiteral("qbaHistoryBackOne"))));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->menu(), nullptr);
    // popup() returns at once, unlike exec(), so the picture can be taken while the menu is open.
    back->menu()->popup(back->mapToGlobal(back->rect().bottomLeft()));
    grabScreen("history-back-dropdown.png");
    EXPECT_EQ(back->menu()->actions().value(0)->text(), QStringLiteral("Doodle"));
    back->menu()->close();
}

TEST_F(FindScreensOnX11, TheNotesContextMenuWithTheContentOfOtherNotes)
{
    RichViewEdit &note = *window->notePage()->rve();
    note.setFocus();
    emit note.customContextMenuRequested(QPoint(40, 20));
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    QAction *otherNote = nullptr;
    for (QAction *entry : popup->actions())
        if (entry->text() == QStringLiteral("Insert Content From Other Note"))
            otherNote = entry;
    ASSERT_NE(otherNote, nullptr);
    // Right opens the submenu of the active entry, so the entry has to be made active first.
    popup->setActiveAction(otherNote);
    press(*popup, Qt::Key_Right);
    settleEvents();
    if (auto *submenu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        press(*submenu, Qt::Key_Down);
        press(*submenu, Qt::Key_Right);
    }
    grabScreen("note-insert-content-menu.png");
    // The active pop-up is the innermost one, so the menus close from the inside out.
    while (QWidget *open = QApplication::activePopupWidget())
        open->close();
}

} // namespace
