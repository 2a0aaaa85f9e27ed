// The Anchors panel in a window: the shown note's anchors listed, inserted, renamed, deleted and gone to.
#include "../editortesthelpers.h"
#include "../windowdriving.h"
#include "editor/marks/anchorsarea.h"
#include "editor/marks/markslistview.h"
#include "editor/window/actionregistry.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace {

// Opens an editor window on a sample file and works the Anchors panel through commands, keys,
// clicks and the list's menu, then compares the listed names. SetUp leaves the note Alpha shown,
// and insertAnchorAfter() adds to whichever note is shown. Questions are answered from the
// scripted prompts, so the answer must be set before the command that asks. Commands take their
// enabled state from updateActions(), and the checks on keyboard focus need the window to be
// active.
class AnchorsWindowTest : public EditorWindowTest
{
protected:
    TAnchorsArea &area() const { return window->anchorsArea(); }
    TMarksListView &list() const { return *area().list(); }

    void SetUp() override
    {
        openWindow(writeDataFile(QStringLiteral("anchors.qbx"), EditorFixture::everyKind()));
        trigger("qbaShowPanelAnchors");
        // The panel lists the anchors of the shown item only, so a note must be shown before one
        // is inserted.
        focus(QStringLiteral("Alpha"));
    }

    QStringList rows() const
    {
        QStringList names;
        for (const AnchorRow &row : area().model().rows())
            names << row.name;
        return names;
    }

    // Types the text at the note's end and places an anchor after it.
    void insertAnchorAfter(const QString &text) const
    {
        typeIntoNote(text);
        // textCursor() returns a copy, so moving it has no effect on the note until it is set
        // back.
        QTextCursor cursor = window->notePage()->rve()->textCursor();
        cursor.movePosition(QTextCursor::End);
        window->notePage()->rve()->setTextCursor(cursor);
        trigger("qbaAnchorInsert");
    }
};

// A new anchor's number is the current count plus one. After the first of three is deleted two
// remain, so the next is again Anchor_3; a name therefore does not identify an anchor.
TEST_F(AnchorsWindowTest, NumbersFollowTheCountSoADeletedFirstAnchorLetsTwoShareAName)
{
    insertAnchorAfter(QStringLiteral(" one"));
    insertAnchorAfter(QStringLiteral(" two"));
    insertAnchorAfter(QStringLiteral(" three"));
    EXPECT_EQ(rows(), (QStringList { "Anchor_1", "Anchor_2", "Anchor_3" }));
    list().focusRow(0);
    // Cancelling leaves all three rows and the focused row as they were, so the second delete acts
    // on the same anchor.
    prompts.answers = { mrCancel };
    trigger("qbaAnchorDelete");
    EXPECT_EQ(rows().size(), 3);
    prompts.answers = { mrYes };
    trigger("qbaAnchorDelete");
    EXPECT_EQ(rows(), (QStringList { "Anchor_2", "Anchor_3" }));
    insertAnchorAfter(QStringLiteral(" four"));
    EXPECT_EQ(rows(), (QStringList { "Anchor_2", "Anchor_3", "Anchor_3" }));
    EXPECT_TRUE(window->IsModified());
}

TEST_F(AnchorsWindowTest, RenamingJoinsWordsWithUnderscoresRefusesBlanksAndIsSavedWithTheNote)
{
    insertAnchorAfter(QStringLiteral(" place"));
    TAnchorsModel &model = area().model();
    // A name of blanks only is refused with false, and the old name is kept.
    EXPECT_FALSE(model.setData(model.index(0), QStringLiteral("   ")));
    EXPECT_TRUE(model.setData(model.index(0), QStringLiteral("two words")));
    EXPECT_EQ(rows(), (QStringList { "two_words" }));
    ASSERT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
    // The file name is taken before the window is destroyed. The model reference is no longer
    // valid after that, while rows() reads from the newly opened window, so the name it finds came
    // from the file.
    const QString fileName = window->OpenFilename();
    window.reset();
    openWindow(fileName);
    focus(QStringLiteral("Alpha"));
    EXPECT_EQ(rows(), (QStringList { "two_words" }));
}

TEST_F(AnchorsWindowTest, TheListFollowsTheShownItemAndDelInTheListDeletesNothing)
{
    insertAnchorAfter(QStringLiteral(" place"));
    list().focusRow(0);
    list().setFocus();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // sendEvent hands the key straight to the list, without the shortcut handling, so this tests
    // the list's own response: no question and no deletion.
    QCoreApplication::sendEvent(&list(), &del);
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_EQ(rows().size(), 1);
    focus(QStringLiteral("Picture"));
    EXPECT_TRUE(rows().isEmpty());
    // The command's state is only brought up to date here; with no anchors listed for the picture
    // it must be off.
    window->updateActions();
    EXPECT_FALSE(window->actions().get("qbaAnchorGo").isEnabled());
}

TEST_F(AnchorsWindowTest, GoingToAnAnchorGivesTheNoteTheFocus)
{
    insertAnchorAfter(QStringLiteral(" place"));
    window->activateWindow();
    list().focusRow(0);
    // The list takes the focus first, so the final check cannot pass merely because the note had
    // it already.
    list().setFocus();
    trigger("qbaAnchorGo");
    EXPECT_TRUE(window->notePage()->rve()->hasFocus());
}

TEST_F(AnchorsWindowTest, CtrlF11PlacesAnAnchorADoubleClickGoesToTheNoteAndItsNameIsTypedInPlace)
{
    RichViewEdit &note = *window->notePage()->rve();
    window->activateWindow();
    note.setFocus();
    typeIntoNote(QStringLiteral(" place"));
    note.moveCursor(QTextCursor::End);
    // Unlike sendEvent, QTest::keyClick also tries shortcuts, which is how Ctrl+F11 reaches its
    // command.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11, Qt::ControlModifier);
    ASSERT_EQ(rows(), (QStringList { "Anchor_1" }));

    // The caret moves away; a double click on the row brings it back to the anchor, with the focus.
    note.moveCursor(QTextCursor::Start);
    list().setFocus();
    // visualRect() is in the viewport's coordinates, so the clicks go to the viewport and not to
    // the list itself.
    const QRect row = list().visualRect(area().model().index(0));
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, row.center());
    // The commands are refreshed between the clicks, so the double click meets the state that the
    // selected row gives them.
    window->updateActions();
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_TRUE(note.hasFocus()) << "the double click went to the anchor";

    // "Rename Anchor" edits the name in the list: the typed words are joined with underscores.
    list().setFocus();
    list().focusRow(0);
    trigger("qbaAnchorRename");
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    // The in-place editor is recognised as the line edit that has the focus. If renaming opened
    // none, the cast gives null and the test stops before using it.
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("meeting notes"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the list takes the typed name after the key
    EXPECT_EQ(rows(), (QStringList { "meeting_notes" }));
    EXPECT_TRUE(window->IsModified());
}

// The list's own menu, opened with a right click on the row, as the user reaches both commands.
TEST_F(AnchorsWindowTest, TheListsMenuGoesToAnAnchorFarDownAndRenamesItInPlace)
{
    RichViewEdit &note = *window->notePage()->rve();
    window->activateWindow();
    // A hundred line breaks push the anchor below the visible part. With the scroll bar then set
    // to 0, any later value above 0 shows that the command scrolled.
    insertAnchorAfter(QString(100, QLatin1Char('\n')) + QStringLiteral("far down"));
    ASSERT_EQ(rows(), (QStringList { "Anchor_1" }));
    note.moveCursor(QTextCursor::Start);
    note.verticalScrollBar()->setValue(0);
    const auto rightClickRow = [this](const char *entry) {
        list().setFocus();
        list().focusRow(0);
        window->updateActions();
        const QPoint row = list().visualRect(area().model().index(0)).center();
        // The choice is arranged before the menu is opened, because sendEvent may not return until
        // the menu has closed.
        WindowDriving::chooseInNextPopup(QString::fromLatin1(entry));
        // The event needs the point twice: in the viewport's coordinates to find the row, and on
        // the screen for the menu.
        QContextMenuEvent click(QContextMenuEvent::Mouse, row, list().viewport()->mapToGlobal(row));
        QApplication::sendEvent(list().viewport(), &click);
        QCoreApplication::processEvents();
        // After a menu closes the offscreen platform leaves no window active; the user's window has the keys again.
        window->activateWindow();
        // Both later checks, on the note's focus and on the name editor, depend on the window
        // being active again.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    };

    rightClickRow("Go to Anchor");
    EXPECT_GT(note.verticalScrollBar()->value(), 0) << "the note scrolled down to the anchor";
    EXPECT_TRUE(note.hasFocus());

    rightClickRow("Rename Anchor");
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the name is edited in place";
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("far end"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(rows(), (QStringList { "far_end" }));
    // Reads the note itself as well, so a rename that changed only the list's row would be
    // noticed.
    EXPECT_EQ(window->notePage()->anchors().CollectAnchors().at(0).name, QStringLiteral("far_end"));
}

} // namespace
