// The window's commands follow the place the user works in (the outline, a note), not the menu bar that Alt+letter
// gives the keys to, nor a toolbar box clicked to type a font size: the menus show the note's commands enabled and
// the boxes stay usable while the event loop and the window's update pass run between the user's steps. Also where
// the keys are at the start, and how Tab leaves the item header's comments.
#include "editor/format/fontboxes.h"
#include "editor/pages/itemheader.h"
#include "editor/window/windowframe.h"
#include "editortesthelpers.h"
#include "ui/zarnedit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QToolBar>

namespace {

// Works an open editor window with mouse clicks and key presses and checks which widget holds the
// keyboard focus and what the commands then act on. Setup opens and activates a window on a newly
// written data file. Most of the formatting tests' steps share one path: select a word in a note,
// let a menu or toolbar box take the keys, then read the focus widget or the selection's font
// through the helpers. The short waits between steps matter, since they let queued events run
// before the next check.
class WorkingPlaceWindowTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        openWindow(writeDataFile(QStringLiteral("place.qbx"), EditorFixture::everyKind()));
        // Qt gives the keyboard focus only within the active window, and the tests send their keys
        // to QApplication::focusWidget(), which is null without one.
        QApplication::setActiveWindow(window.get());
        QTest::qWait(50);
    }

    // The timers of waiting steps hang on the application, not on the window, so one left running
    // would outlive this test.
    void TearDown() override { WindowDriving::dropWaitingSteps(); }

    // Looked up anew at each call, so it follows the page the window shows at that moment; a note
    // must be shown, as nothing here checks for null.
    RichViewEdit &note() const { return *window->notePage()->rve(); }
    // Goes from the current style number to its entry in the style table. The tests call it again
    // after each command, because formatting can move the selection to another style number.
    const TFontInfo &selectionFont() const { return note().style().TextStyles.at(note().curTextStyleNo()); }

    // The note shown with a click on its row, clicked into, and its first word selected with the keys.
    void selectFirstWordOfNote(const QString &item)
    {
        clickItemRow(item);
        QTest::mouseClick(note().viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::qWait(30);
        // Ctrl+Home puts the caret at the start of the text wherever the click landed, so
        // Ctrl+Shift+Right selects from the first word's beginning.
        QTest::keyClick(&note(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(&note(), Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        QTest::qWait(50);
        ASSERT_TRUE(note().textCursor().hasSelection());
    }

    // The menu that Alt and the letter opened, once it shows; null when none did.
    QMenu *menuOpenedByAlt(Qt::Key letter)
    {
        // The key goes to the widget that has the focus, as a real key press would, and not
        // straight to the menu bar.
        QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
        if (!QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }, 2000))
            return nullptr;
        // The window's update pass runs meanwhile, as it does while the user looks at the menu.
        QTest::qWait(80);
        // Asked again instead of kept from the wait above: a menu that closed during the 80 ms
        // comes back as null and fails the caller.
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }

    void closeMenus()
    {
        // Each Esc closes one level of open menus; the limit of three ends the loop even if a
        // pop-up stays open.
        for (int press = 0; press < 3 && QApplication::activePopupWidget(); ++press)
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        // With its menus closed the menu bar may still hold the keys, and one more Esc makes it
        // give them back.
        if (QApplication::focusWidget() == window->menuBar())
            QTest::keyClick(window->menuBar(), Qt::Key_Escape);
        QTest::qWait(30);
    }

    QToolBar &shownFontFormatBar()
    {
        QToolBar &bar = *window->frame().toolBar(QStringLiteral("tbFontFormat"));
        // The menu entry is chosen only while the bar is hidden. The checks here are EXPECT, since
        // ASSERT cannot be used in a function that returns a value.
        if (!bar.isVisible())
            EXPECT_TRUE(WindowDriving::chooseFromMenu(*window,
                { QStringLiteral("&View"), QStringLiteral("Show Toolbars..."), QStringLiteral("Font Format") }));
        QTest::qWait(50);
        EXPECT_TRUE(bar.isVisible());
        return bar;
    }
};

TEST_F(WorkingPlaceWindowTest, AltLettersInANoteOpenInsertFormatAndTableWithTheNotesCommandsEnabled)
{
    const struct
    {
        Qt::Key letter;
        const char *menu;
        const char *command;
    } cases[] = {
        { Qt::Key_I, "&Insert", "qbaInsertDate" },
        { Qt::Key_R, "Fo&rmat", "qbaFormatBold" },
        { Qt::Key_T, "&Table", "rvActionInsertTable1" },
    };
    // Selected once for all three rounds: each round relies on closeMenus() having returned the
    // keys to the note, where the next Alt+letter is sent.
    selectFirstWordOfNote(QStringLiteral("Alpha"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menu);
        QMenu *menu = menuOpenedByAlt(c.letter);
        ASSERT_NE(menu, nullptr) << "no menu opened";
        EXPECT_EQ(menu->title(), QString::fromLatin1(c.menu));
        // activePopupWidget() names a single pop-up, so the menus showing are counted over all
        // titles; each visible one adds 1, and a second open menu would make it 2.
        int menusShown = 0;
        for (QAction *title : window->menuBar()->actions())
            menusShown += title->menu() && title->menu()->isVisible();
        EXPECT_EQ(menusShown, 1) << "one letter, one menu";
        QAction &command = *window->action(QString::fromLatin1(c.command));
        // Compares the action itself, not its caption, so the enabled state checked next is that
        // of the very entry in the open menu.
        EXPECT_TRUE(menu->actions().contains(&command));
        EXPECT_TRUE(command.isEnabled()) << "greyed while the menu bar has the keys";
        closeMenus();
        EXPECT_EQ(QApplication::focusWidget(), &note()) << "the keys are back in the note";
    }
}

TEST_F(WorkingPlaceWindowTest, AltRInANoteOpensFormatAndBoldChosenWithTheKeysMakesTheSelectionBold)
{
    selectFirstWordOfNote(QStringLiteral("Alpha"));
    // Were the word bold already, the check at the end would prove nothing.
    ASSERT_FALSE(selectionFont().Style & RichFontStyle::Bold);
    QMenu *format = menuOpenedByAlt(Qt::Key_R);
    ASSERT_NE(format, nullptr);
    QAction &bold = *window->action(QStringLiteral("qbaFormatBold"));
    // Checked before the keys go down the menu, because Down also stops on disabled entries and
    // Return on one would choose nothing.
    ASSERT_TRUE(bold.isEnabled());
    ASSERT_TRUE(WindowDriving::keysReach(*format, &bold));
    QTest::keyClick(format, Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_TRUE(selectionFont().Style & RichFontStyle::Bold);
    EXPECT_EQ(QApplication::focusWidget(), &note());
}

TEST_F(WorkingPlaceWindowTest, TheFontSizeBoxClickedWith13TypedAndEnterSets13PointsOnTheSelection)
{
    // Shown before the word is selected, since opening the View menu takes the keys away from the
    // note.
    shownFontFormatBar();
    selectFirstWordOfNote(QStringLiteral("Alpha"));
    QComboBox &sizes = window->fontBoxes().cmbFontSize();
    QTest::mouseClick(sizes.lineEdit(), Qt::LeftButton);
    // The update pass runs after the click, as it does 20 to 50 ms after the user's.
    QTest::qWait(100);
    ASSERT_TRUE(sizes.isEnabled()) << "the box greyed out under the pointer";
    ASSERT_TRUE(sizes.lineEdit()->hasFocus());
    // The first digit replaces the old size: with 10 shown, typing 1 leaves "1" and 3 makes "13",
    // where otherwise the digits would join the 10.
    sizes.lineEdit()->selectAll();
    for (const char typed : { '1', '3' }) {
        // The focus widget is asked for at each digit, so if the box lost the keys after the 1,
        // the 3 would go elsewhere and the text check would fail.
        QTest::keyClick(QApplication::focusWidget(), typed);
        QTest::qWait(40);
    }
    EXPECT_EQ(sizes.currentText(), QStringLiteral("13"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(selectionFont().Size, 13);
    EXPECT_TRUE(note().textCursor().hasSelection());
    EXPECT_EQ(QApplication::focusWidget(), &note()) << "the box hands the keys back";
}

TEST_F(WorkingPlaceWindowTest, TheFontNameBoxClickedDropsItsListAndANameChosenFromItSetsTheSelectionsFont)
{
    shownFontFormatBar();
    selectFirstWordOfNote(QStringLiteral("Alpha"));
    QComboBox &names = window->fontBoxes().lstFonts();
    ASSERT_GT(names.count(), 1);
    // Six pixels from the right edge at half height, where the drop-down arrow lies: a box 120 by
    // 22 is clicked at (114, 11).
    QTest::mouseClick(&names, Qt::LeftButton, {}, QPoint(names.width() - 6, names.height() / 2));
    QTest::qWait(100);
    ASSERT_TRUE(names.isEnabled());
    QWidget *list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr) << "no list dropped";
    // The pop-up may be just a frame around the list, so the keys go to its focused child if there
    // is one.
    QWidget *keys = list->focusWidget() ? list->focusWidget() : list;
    // Steps up only from the last name: with 5 names, index 4 gives index 3 and index 2 gives
    // index 3. The name is read before the keys can change the current index.
    const bool down = names.currentIndex() + 1 < names.count();
    const QString chosen = names.itemText(names.currentIndex() + (down ? 1 : -1));
    QTest::keyClick(keys, down ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(keys, Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(selectionFont().FontName, chosen);
}

TEST_F(WorkingPlaceWindowTest, TheWindowStartsWithTheKeysInTheOutline)
{
    QTest::qWait(100);
    ASSERT_EQ(QApplication::focusWidget(), window->vst());
    const TOutlineNode *before = window->vst()->focusedNode();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::qWait(30);
    EXPECT_NE(window->vst()->focusedNode(), before) << "Down moved to the next item";
}

TEST_F(WorkingPlaceWindowTest, TabTypedInTheItemsCommentsMovesOnAndShiftTabComesBack)
{
    clickItemRow(QStringLiteral("Alpha"));
    QPlainTextEdit &comments = *window->PanelDocHeader()->edComments;
    QTest::mouseClick(comments.viewport(), Qt::LeftButton);
    QTest::keyClicks(&comments, QStringLiteral("seen"));
    QTest::keyClick(&comments, Qt::Key_Tab);
    QTest::qWait(30);
    // Equality also requires that the comments were empty before the typing.
    EXPECT_EQ(comments.toPlainText(), QStringLiteral("seen")) << "no tab character typed";
    EXPECT_NE(QApplication::focusWidget(), &comments);
    // Qt reports Shift+Tab as Key_Backtab; it is sent to whichever widget Tab moved to.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::qWait(30);
    EXPECT_EQ(QApplication::focusWidget(), &comments);
}

TEST_F(WorkingPlaceWindowTest, ShowTabPanelOutlineChosenWithTheKeysGivesTheOutlineTheKeys)
{
    // The keys start in a box of the item header; another panel is chosen, then the outline again.
    QTest::mouseClick(window->PanelDocHeader()->edAuthor, Qt::LeftButton);
    // Choosing "Reopen" first makes the second round a real switch back to the outline.
    for (const char *panel : { "Reopen", "Outline" }) {
        QMenu *navigator = menuOpenedByAlt(Qt::Key_N);
        ASSERT_NE(navigator, nullptr);
        QAction *tabPanels = WindowDriving::entryCaptioned(navigator->actions(), QStringLiteral("Show Tab Panel"));
        // keysReach() returns false for a null entry, so a missing caption stops the test here,
        // before tabPanels is dereferenced.
        ASSERT_TRUE(WindowDriving::keysReach(*navigator, tabPanels));
        QTest::keyClick(navigator, Qt::Key_Right);
        ASSERT_TRUE(QTest::qWaitFor([tabPanels] { return tabPanels->menu()->isVisible(); }, 2000));
        QAction *entry = WindowDriving::entryCaptioned(tabPanels->menu()->actions(), QString::fromLatin1(panel));
        ASSERT_TRUE(WindowDriving::keysReach(*tabPanels->menu(), entry)) << panel;
        QTest::keyClick(tabPanels->menu(), Qt::Key_Return);
        QTest::qWait(50);
    }
    ASSERT_EQ(QApplication::focusWidget(), window->vst());
    // Home makes the result independent of the node focused before; Down then goes from the first
    // row to "Alpha".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha"))) << "Home and Down reach the outline";
}

} // namespace
