// Common phrases: the tree's naming rules and edits, the phrases file kept in the program folder, and phrases
// put into the shown note.
#include "../editortesthelpers.h"
#include "../windowdriving.h"
#include "editor/phrases/phrasesarea.h"
#include "editor/window/actionregistry.h"
#include "editor/window/docklayer.h"
#include "editor/window/dockpanel.h"
#include "editor/window/hostpanel.h"
#include "platform/programfolder/programfolder.h"
#include "platform/richtext/richviewedit.h"
#include "ui/mouseevents.h"
#include "ui/outlineicons.h"
#include "ui/zarntabset.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <string_view>

namespace {

// Works on a phrases area alone, without an editor window. The members are built in the order they
// stand: the two temporary folders, the program folder over them, then the area that is given the
// prompts and that folder. Keep the area last, so that what it was given exists before it and is
// still there when it is destroyed. New folders for each test mean that no phrases file is there
// at the start.
class PhrasesTest : public ::testing::Test
{
protected:
    QTemporaryDir shipped;
    QTemporaryDir overlay;
    ProgramFolder folder { shipped.path(), overlay.path() };
    ScriptedPrompts prompts;
    TPhrasesArea area { { prompts, folder, {}, [] { return nullptr; } } };

    TPhrasesPanel &panel() { return area.panel(); }
    QTreeWidget &tree() { return panel().tree(); }
    // The file's place is in the overlay folder, the second of the two paths; a test that damages
    // the file has to write it here for the area to find it.
    QString filePath() const { return overlay.filePath(QStringLiteral("CommonPhrases/Default.qbxphrases")); }

    // Replaces the whole text of the focused phrase: with everything selected, the insertion takes
    // the place of the old text, and an empty string empties the phrase. A row must be focused
    // first, since the panel has one editor that serves whichever phrase is current.
    void type(const QString &text)
    {
        panel().editor().selectAll();
        panel().editor().insertText(text);
    }

    // Gives the top level only, so a phrase added inside a folder does not lengthen this list.
    QStringList topNames()
    {
        QStringList names;
        for (int index = 0; index < tree().topLevelItemCount(); ++index)
            names << tree().topLevelItem(index)->text(0);
        return names;
    }
};

TEST_F(PhrasesTest, APhraseFollowsItsTextUntilTheUserNamesItAndAnEmptiedOneIsEmptyPhraseAgain)
{
    QTreeWidgetItem *first = tree().topLevelItem(0);
    tree().setCurrentItem(first);
    type(QStringLiteral("Kind regards, the team"));
    EXPECT_EQ(first->text(0), QStringLiteral("Kind regards, the team"));
    // Setting the row's text from code counts as naming by the user, so no in-place editor is
    // needed here; the next typed text must then leave the name alone.
    first->setText(0, QStringLiteral("Signature"));
    type(QStringLiteral("Best wishes"));
    EXPECT_EQ(first->text(0), QStringLiteral("Signature"));
    first->setText(0, QStringLiteral("   "));
    EXPECT_EQ(first->text(0), QStringLiteral("Signature")) << "blanks are refused";
    type(QString());
    // Emptying the text does not rename the phrase at once. Adding another phrase takes the focus
    // from it, and that is when the name falls back, although the user had chosen "Signature".
    panel().AddPhraseNode(TPhraseNode::PhraseKind, nullptr, false);
    EXPECT_EQ(first->text(0), QStringLiteral("Empty Phrase"));
}

TEST_F(PhrasesTest, NewNodesGoIntoAFocusedFolderAfterAPhraseAndDeletingFocusesTheRowBefore)
{
    tree().setCurrentItem(tree().topLevelItem(0));
    area.addFolder(false);
    QTreeWidgetItem *folderRow = tree().currentItem();
    EXPECT_EQ(folderRow->text(0), QStringLiteral("Phrase Folder"));
    // Ends the in-place naming of the new folder, so that the next command starts from a plain
    // focused row.
    tree().closePersistentEditor(folderRow);
    area.addPhrase(false);
    EXPECT_EQ(tree().currentItem()->parent(), folderRow);
    EXPECT_EQ(topNames(), (QStringList { "Empty Phrase", "Phrase Folder" }));
    // The scripted answer is taken by the delete question. "No" must leave the child in place, and
    // the same command with "Yes" then removes it, which shows that the answer decides and not the
    // command alone.
    prompts.answers = { mrNo };
    area.deletePhrase();
    EXPECT_EQ(folderRow->childCount(), 1);
    prompts.answers = { mrYes };
    area.deletePhrase();
    EXPECT_EQ(folderRow->childCount(), 0);
    // The deleted phrase was the folder's one child, so the row before it on the screen is the
    // folder itself.
    EXPECT_EQ(tree().currentItem(), folderRow);
}

TEST_F(PhrasesTest, TheFileHoldsThePhraseBeingEditedAndReadsBackTheSameTree)
{
    tree().setCurrentItem(tree().topLevelItem(0));
    area.addFolder(false);
    area.addPhrase(false);
    type(QStringLiteral("Inside the folder"));
    // Taken while the typed text is still in the editor and no other row has been focused, so the
    // tree handed out must already include the text being edited.
    const TPhraseTree written = panel().phrases();
    ASSERT_TRUE(area.SaveCommonPhrases());

    // A second area over the same program folder starts with its own tree, so what it holds after
    // loading can only have come from the file.
    TPhrasesArea reader { { prompts, folder, {}, [] { return nullptr; } } };
    reader.LoadCommonPhrases();
    EXPECT_EQ(reader.panel().phrases(), written);
    // The tree keeps the order of the rows: index 0 is the "Empty Phrase" of the start, index 1
    // the added folder with its one phrase.
    ASSERT_EQ(written.size(), 2U);
    ASSERT_EQ(written[1].Children.size(), 1U);
    EXPECT_EQ(TPhrasesPanel::plainTextOf(written[1].Children[0].Content), QStringLiteral("Inside the folder"));
}

TEST_F(PhrasesTest, AnUnreadableFileIsSetAsideAndTheTreeStays)
{
    QDir(overlay.path()).mkpath(QStringLiteral("CommonPhrases"));
    QFile damaged(filePath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not phrases at all, not phrases at all");
    damaged.close();
    area.LoadCommonPhrases();
    EXPECT_EQ(topNames(), (QStringList { "Empty Phrase" }));
    const QStringList files = QDir(overlay.filePath(QStringLiteral("CommonPhrases"))).entryList(QDir::Files);
    // One file left, but not under the old name, means that the damaged file was renamed and not
    // deleted; its bytes can still be looked at and the name is free for the next save.
    EXPECT_EQ(files.size(), 1) << files.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(files.contains(QStringLiteral("Default.qbxphrases")));
}

// Clicks the command's button on the panel's toolbar; a button the narrow panel has no room for is chosen from the
// menu of the toolbar's extension button, as the user reaches it.
void pressPanelButton(TMainEditor &window, const char *name)
{
    // The commands are brought up to date first, because their enabled state depends on the
    // focused row and note. Handling the waiting events then lets the toolbar lay itself out,
    // without which the visibility asked for below could be out of date.
    window.updateActions();
    QCoreApplication::processEvents();
    auto *toolBar = window.findChild<QToolBar *>(QStringLiteral("tbPhrasesPanel"));
    ASSERT_NE(toolBar, nullptr);
    QAction *command = window.action(QString::fromLatin1(name));
    QWidget *button = toolBar->widgetForAction(command);
    // An assertion that fails in this helper leaves the helper and not the test that called it, so
    // the name is put in the message to show which button it was.
    ASSERT_TRUE(button && command->isEnabled()) << name;
    if (button->isVisible()) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        // Qt gives this object name to the button it shows at the end of a toolbar that is too
        // narrow; the buttons that do not fit are hidden and listed in its menu by the text of
        // their commands.
        auto *more = toolBar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_TRUE(more && more->isVisible()) << name;
        ASSERT_TRUE(WindowDriving::chooseFromButtonMenu(*more, { command->text() })) << name;
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        // After the menu has closed the window is made active again, since later checks ask the
        // application for its focus widget, and there is one only while a window is active.
        QApplication::setActiveWindow(&window);
    }
    QCoreApplication::processEvents();
}

// Opens a whole editor window on a file with the various kinds of nodes and focuses "Alpha", whose
// note the phrases are put into.
class PhrasesWindowTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        openWindow(writeDataFile(QStringLiteral("phrases.qbx"), EditorFixture::everyKind()));
        focus(QStringLiteral("Alpha"));
    }

    // Asked of the window on every call and not kept, because tests close the window and open
    // another one; a stored reference would then point into the old one.
    TPhrasesPanel &panel() const { return window->phrasesArea().panel(); }

    // Writes two paragraphs, divided by a line break, into the first phrase. Focusing the row
    // comes first, since that puts the phrase into the editor. Nothing is selected beforehand, so
    // the text is added to what the phrase already holds.
    void makePhrase(const QString &firstParagraph, const QString &secondParagraph) const
    {
        panel().tree().setCurrentItem(panel().tree().topLevelItem(0));
        panel().editor().insertText(firstParagraph + QStringLiteral("\r\n") + secondParagraph);
    }
};

// The two insert commands put the phrase at the note's caret, with its formatting from the panel's toolbar and
// without it from the tree's menu (a right click on the phrase's row).
TEST_F(PhrasesWindowTest, InsertingPutsThePhraseAtTheCaretAndLeavesTheClipboardAlone)
{
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, window->actions().get("qbaShowPanelCommons")));
    QTreeWidget &tree = panel().tree();
    // Takes one of two ways: the formatted insert goes through the panel's toolbar, any other
    // command through the menu of the tree's first row, where its entry is found by the command's
    // text.
    const auto press = [&](const char *name) {
        if (std::string_view(name) == "qbaInsertPhraseWithFmt") {
            pressPanelButton(*window, name);
            return;
        }
        window->updateActions();
        // The choice is arranged before the right click, because the menu opens as a result of
        // that click and the choice must already be waiting for it.
        WindowDriving::chooseInNextPopup(window->action(QString::fromLatin1(name))->text());
        WindowDriving::rightClick(*tree.viewport(), tree.visualItemRect(tree.topLevelItem(0)).center());
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        QCoreApplication::processEvents();
        // Removes a choice that found no menu, so that it cannot be made in a popup opened later
        // in the test.
        WindowDriving::dropWaitingSteps();
    };
    // A known text is put on the clipboard first; if either insert went by way of the clipboard
    // without restoring it, the check for "kept" further down would fail.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    makePhrase(QStringLiteral("Dear reader,"), QStringLiteral("thank you."));
    press("qbaInsertPhraseWithFmt");
    EXPECT_TRUE(noteText().contains(QStringLiteral("Dear reader,"))) << noteText().toStdString();
    // The second paragraph is counted and not just looked for: one after the first insert and two
    // after the second, so a phrase put in twice by one command would be noticed.
    EXPECT_EQ(noteText().count(QStringLiteral("thank you.")), 1) << noteText().toStdString();
    press("qbaInsertPhraseWithoutFmt");
    EXPECT_EQ(noteText().count(QStringLiteral("thank you.")), 2);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    ASSERT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
    // The name has to be read before the window is closed. The file is then opened in a new
    // window, so the two copies counted there come from the saved file and not from memory.
    const QString fileName = window->OpenFilename();
    window.reset();
    openWindow(fileName);
    focus(QStringLiteral("Alpha"));
    EXPECT_EQ(noteText().count(QStringLiteral("thank you.")), 2);
}

TEST_F(PhrasesWindowTest, InsertingWaitsForANoteAndAFocusedPhrase)
{
    // The focused node here has no note to insert into, while a phrase with text is focused in the
    // panel. Only the note is lacking, so the command must be disabled; moving to "Alpha" is the
    // one change that enables it.
    focus(QStringLiteral("Picture"));
    makePhrase(QStringLiteral("a"), QStringLiteral("b"));
    window->updateActions();
    EXPECT_FALSE(window->actions().get("qbaInsertPhraseWithFmt").isEnabled());
    focus(QStringLiteral("Alpha"));
    window->updateActions();
    EXPECT_TRUE(window->actions().get("qbaInsertPhraseWithFmt").isEnabled());
}

// The tree as "name(child child)" in order.
QString shape(const QTreeWidgetItem &row)
{
    // Calls itself for the children: a folder "Letters" with the rows "Old" and "Greeting" gives
    // "Letters(Old Greeting)". An empty folder looks just like a phrase, and names are not quoted,
    // so in "Old Phrase Folder" the reader has to know that the second row is "Phrase Folder".
    QString text = row.text(0);
    if (row.childCount() == 0)
        return text;
    QStringList children;
    for (int index = 0; index < row.childCount(); ++index)
        children << shape(*row.child(index));
    return text + QLatin1Char('(') + children.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Joins the top rows with blanks. Rows inside a folded folder are written too, as the items are
// walked and not what is on the screen.
QString shape(const QTreeWidget &tree)
{
    QStringList rows;
    for (int index = 0; index < tree.topLevelItemCount(); ++index)
        rows << shape(*tree.topLevelItem(index));
    return rows.join(QLatin1Char(' '));
}

// A window started without a phrases file has one "Empty Phrase"; choosing "Common Phrases" shows the panel with
// the keyboard in its tree.
TEST_F(PhrasesWindowTest, AFirstStartHasOneEmptyPhraseAndShowingThePanelFocusesItsTree)
{
    // Has to happen before the window is opened, as a file left there would be read in place of
    // the first-start tree. Without a writable path the name is empty and nothing is removed.
    QFile::remove(ProgramFolder().writePath(QStringLiteral("CommonPhrases/Default.qbxphrases")).value_or(QString()));
    openWindow(writeDataFile(QStringLiteral("first.qbx"), EditorFixture::everyKind()));
    EXPECT_EQ(shape(panel().tree()), QStringLiteral("Empty Phrase"));
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, window->actions().get("qbaShowPanelCommons")));
    ASSERT_TRUE(panel().tree().isVisible());
    // Asks the window for its focus widget and not the application, so the answer does not depend
    // on whether the desktop has made this window the active one.
    EXPECT_EQ(window->focusWidget(), &panel().tree());
}

// With docked panel headers shown, the panel's header says "Common Phrases" over its navigator tab "Phrases".
TEST_F(PhrasesWindowTest, ThePanelsHeaderSaysCommonPhrasesOverItsTabPhrases)
{
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, window->actions().get("qbaShowDockedPanelHeaders")));
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, window->actions().get("qbaShowPanelCommons")));
    TDockPanel *dock = window->docks().panel(QStringLiteral("dpCommonPhrases"));
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->pageCaptionShown());
    QStringList shownLabels;
    // Labels that exist but are hidden are passed over, otherwise a caption that is not on the
    // screen would count as shown.
    for (const QLabel *label : dock->page()->findChildren<QLabel *>())
        if (label->isVisible())
            shownLabels << label->text();
    EXPECT_TRUE(shownLabels.contains(QStringLiteral("Common Phrases"))) << shownLabels.join(',').toStdString();
    EXPECT_EQ(dock->caption(), QStringLiteral("Phrases"));
    EXPECT_GE(window->docks().navigator().tabs().indexOf(QStringLiteral("Phrases")), 0);
}

// A phrases file too short or with another signature is set aside at the window's first showing; the window keeps
// its one "Empty Phrase".
TEST_F(PhrasesWindowTest, AnUnreadablePhrasesFileLeavesTheNewWindowsTree)
{
    // This is the program folder the window itself uses and not a temporary one of this test,
    // which is why the files set aside are removed at the end.
    const QString fileName
        = ProgramFolder().writePath(QStringLiteral("CommonPhrases/Default.qbxphrases")).value_or(QString());
    ASSERT_FALSE(fileName.isEmpty());
    QDir().mkpath(QFileInfo(fileName).path());
    // The first content is 20 characters long and so ends right after the version, too short to be
    // a file. The second has 23 characters and 40 zero bytes, 63 in all, so it is long enough and
    // is refused for the "v3.0" in its signature.
    const struct
    {
        const char *what;
        QByteArray bytes;
    } files[] = {
        { "20 bytes", QByteArray("Zarn - CPhrases v4.0").leftJustified(20) },
        { "another signature", QByteArray("Zarn - CPhrases v3.0 - ").append(40, '\0') },
    };
    for (const auto &file : files) {
        // The window from the round before is closed before the damaged file is written, so it is
        // the new window shown below that meets the file.
        window.reset();
        QFile written(fileName);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(file.bytes);
        written.close();
        showWindow();
        EXPECT_EQ(shape(panel().tree()), QStringLiteral("Empty Phrase")) << file.what;
        // The name must be free again; the old bytes are under a name with an "unreadable-"
        // suffix, which the loop at the end looks for.
        EXPECT_FALSE(QFile::exists(fileName)) << "set aside: " << file.what;
    }
    QDir folder(QFileInfo(fileName).path());
    for (const QString &aside : folder.entryList({ QStringLiteral("Default.qbxphrases.unreadable-*") }, QDir::Files))
        folder.remove(aside);
}

// Builds a node for a starting tree. A node with children or without text becomes an unfolded
// folder: "Letters" with the child "Old" is one, while "Old" with "old text" keeps the node's
// default kind. Leaving out the text by mistake therefore gives a folder and not an empty phrase.
TPhraseNode phraseNode(const char *name, const char *text = "", std::vector<TPhraseNode> children = {})
{
    TPhraseNode node;
    node.Name = QString::fromUtf8(name);
    // Marks the name as chosen by the user, so that a phrase called "Greeting" is not renamed
    // after its text "Hello there".
    node.UserNamed = 1;
    if (*text) {
        // The content is made by a real editor and saved in its own format, so the panel gets the
        // same sort of bytes as from a phrase typed by hand.
        RichViewEdit editor;
        editor.insertText(QString::fromUtf8(text));
        node.Content = editor.saveRvf();
    }
    // The children are moved into the node before the kind is decided, so the test below has to
    // ask the node; the parameter has been moved from by then.
    node.Children = std::move(children);
    if (!node.Children.empty() || std::string_view(text).empty()) {
        node.Kind = TPhraseNode::FolderKind;
        node.Expanded = 1;
    }
    return node;
}

// Starts every test from the tree "Letters(Old) Greeting Closing" in a shown panel. The names are
// unique and differ in their first letters, which the search by typed letters and the lookup by
// name rely on.
class PhrasesTreeWindowTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        // A file left by another test would otherwise be loaded by the window that is opened next.
        QFile::remove(phrasesFile());
        openWindow(writeDataFile(QStringLiteral("phrases.qbx"), EditorFixture::everyKind()));
        trigger("qbaShowPanelCommons");
        panel().setPhrases({ phraseNode("Letters", "", { phraseNode("Old", "old text") }),
            phraseNode("Greeting", "Hello there"), phraseNode("Closing", "Kind regards") });
    }
    // Some tests save the phrases into the program folder that the windows share, so the file is
    // taken away again.
    void TearDown() override { QFile::remove(phrasesFile()); }

    static QString phrasesFile()
    {
        return ProgramFolder().writePath(QStringLiteral("CommonPhrases/Default.qbxphrases")).value_or(QString());
    }
    TPhrasesPanel &panel() const { return window->phrasesArea().panel(); }
    TPhrasesTree &tree() const { return panel().tree(); }
    // Looks through all levels, also in folded folders, and expects exactly one match. With two
    // rows of the same name the check fails and the first is returned, with none the result is
    // null; after copying a row, find it by its index or with findItems instead.
    QTreeWidgetItem *row(const QString &name) const
    {
        const QList<QTreeWidgetItem *> found = tree().findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.value(0);
    }
    // Clicks the middle of the row as it is on the screen, so the row must not be inside a folded
    // folder, where it has no rectangle. The click also focuses the row and puts its phrase into
    // the editor.
    void click(const QString &name) const
    {
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(row(name)).center());
    }
    // A drag of the focused row over the target row (its top edge, middle or bottom edge), then the drop.
    bool dropOn(const QString &name, TPhraseDropPlace where, Qt::KeyboardModifiers modifiers = {}) const
    {
        // The data describes the row that is focused now, so the row to drag has to be clicked
        // first. The events below just point to the data, so it must live until the last of them
        // has been handled.
        std::unique_ptr<QMimeData> data(tree().dragData());
        const QRect rect = tree().visualItemRect(row(name));
        // The middle of the row means "into it as the last child". For before and after, the point
        // is one pixel inside the top or bottom edge, so that it still lies on this row and not on
        // its neighbour.
        QPoint point = rect.center();
        if (where == TPhraseDropPlace::Before)
            point.setY(rect.top() + 1);
        else if (where == TPhraseDropPlace::After)
            point.setY(rect.bottom() - 1);
        // All three actions are offered, so the keys held down decide between moving, copying and
        // linking.
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        // The events follow the order Qt uses in a real drag: enter, move, then either leave or
        // drop. The tree decides about the place during the move, so a drop without it would skip
        // that decision.
        QDragEnterEvent enter(point, offered, data.get(), Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(tree().viewport(), &enter);
        QDragMoveEvent move(point, offered, data.get(), Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(tree().viewport(), &move);
        // A refused place gets no drop, as with a real mouse; the leave event ends the drag, so
        // the tree is ready for the next one.
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(tree().viewport(), &leave);
            return false;
        }
        QDropEvent drop(QPointF(point), offered, data.get(), Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(tree().viewport(), &drop);
        return drop.isAccepted();
    }
};

TEST_F(PhrasesTreeWindowTest, APhraseDraggedIntoAFolderAndAPastedNodeSurviveSavingAndReopening)
{
    click(QStringLiteral("Greeting"));
    ASSERT_EQ(tree().currentItem(), row(QStringLiteral("Greeting")));
    ASSERT_TRUE(dropOn(QStringLiteral("Letters"), TPhraseDropPlace::LastChild));
    EXPECT_EQ(shape(tree()), QStringLiteral("Letters(Old Greeting) Closing")) << "moved into the folder";
    EXPECT_EQ(tree().currentItem(), row(QStringLiteral("Greeting")));
    EXPECT_EQ(panel().editor().toPlainText(), QStringLiteral("Hello there"));

    click(QStringLiteral("Closing"));
    // From here on there are two rows called "Closing", so the lookup by name can no longer be
    // used for it in this test.
    ASSERT_TRUE(dropOn(QStringLiteral("Old"), TPhraseDropPlace::Before, Qt::ControlModifier));
    EXPECT_EQ(shape(tree()), QStringLiteral("Letters(Closing Old Greeting) Closing")) << "Ctrl copies";

    click(QStringLiteral("Old"));
    tree().setFocus();
    // The key goes to whatever has the focus and not straight to the tree, so this also shows that
    // the tree has the keyboard and that the copy is of a row and not of text in the phrase
    // editor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    click(QStringLiteral("Greeting"));
    ASSERT_EQ(tree().currentItem(), row(QStringLiteral("Greeting")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(tree().findItems(QStringLiteral("Old"), Qt::MatchExactly | Qt::MatchRecursive).size(), 2);
    EXPECT_EQ(shape(tree()), QStringLiteral("Letters(Closing Old Greeting Old) Closing")) << "pasted after";
    // The editor shows the text of "Old", so the focus has moved from "Greeting" to the pasted
    // row.
    EXPECT_EQ(panel().editor().toPlainText(), QStringLiteral("old text"));

    const TPhraseTree written = panel().phrases();
    ASSERT_TRUE(window->phrasesArea().SaveCommonPhrases());
    // Closing the window and showing a new one makes it read the file just saved. Both the order
    // of the rows and the whole tree with its contents are compared with what was there before.
    window.reset();
    showWindow();
    EXPECT_EQ(shape(window->phrasesArea().panel().tree()), QStringLiteral("Letters(Closing Old Greeting Old) Closing"));
    EXPECT_EQ(window->phrasesArea().panel().phrases(), written);
}

TEST_F(PhrasesTreeWindowTest, DropsOnTheDraggedRowOrBelowItAreRefusedAndAltLinksACopy)
{
    click(QStringLiteral("Letters"));
    EXPECT_FALSE(dropOn(QStringLiteral("Old"), TPhraseDropPlace::LastChild)) << "a folder into its own child";
    EXPECT_FALSE(dropOn(QStringLiteral("Letters"), TPhraseDropPlace::After)) << "onto itself";
    click(QStringLiteral("Closing"));
    // Holding Alt leaves the dragged row where it was and puts a second "Closing" after
    // "Greeting", so the result is four top rows.
    ASSERT_TRUE(dropOn(QStringLiteral("Greeting"), TPhraseDropPlace::After, Qt::AltModifier));
    EXPECT_EQ(shape(tree()), QStringLiteral("Letters(Old) Greeting Closing Closing"));
    // With Alt and Ctrl held together Alt wins. Shift gives a move, the same as a drag without
    // keys.
    EXPECT_EQ(TPhrasesTree::dropEffect(Qt::AltModifier | Qt::ControlModifier), Qt::LinkAction);
    EXPECT_EQ(TPhrasesTree::dropEffect(Qt::ShiftModifier), Qt::MoveAction);
}

// Letters typed on the tree find a row by the start of its name: within three seconds they add up, after that a
// new search starts, and rows inside a folded folder are found too.
TEST_F(PhrasesTreeWindowTest, TypedLettersFindARowByTheStartOfItsName)
{
    click(QStringLiteral("Letters"));
    tree().setFocus();
    // The left arrow folds the focused folder, so "Old" is off the screen when the search has to
    // find it.
    QTest::keyClick(&tree(), Qt::Key_Left);
    ASSERT_FALSE(row(QStringLiteral("Letters"))->isExpanded());
    // The letters are picked so that a wrong time limit shows. A new search for "l" would find
    // "Letters", while "cl" stays on "Closing"; if "o" were still added, "clo" would also stay on
    // "Closing" and never reach "Old".
    const struct
    {
        const char *letter;
        int waitMs;
        const char *focused;
    } steps[] = {
        { "c", 0, "Closing" }, { "l", 1000, "Closing" }, // "cl", a second after the first letter
        { "o", 3100, "Old" }, // a new search, into the folded folder
        { "g", 3100, "Greeting" }, { "g", 100, "Greeting" }, // the same letter again steps on and comes round
    };
    for (const auto &step : steps) {
        // The wait comes before the letter, so each number is the time since the letter before it:
        // 1000 ms is inside the three seconds and 3100 ms just past them.
        QTest::qWait(step.waitMs);
        QTest::keyClicks(&tree(), QString::fromLatin1(step.letter));
        ASSERT_NE(tree().currentItem(), nullptr);
        EXPECT_EQ(tree().currentItem()->text(0), QString::fromLatin1(step.focused)) << step.letter;
    }
}

TEST_F(PhrasesTreeWindowTest, ThePanelsMenuBarHasFileEditAndHelp)
{
    // The bar is looked up by its object name, which finds it even while the docked panel keeps it
    // hidden; the titles are compared in order and with their "&" marks.
    auto *menuBar = window->findChild<QMenuBar *>(QStringLiteral("tbmPhrases"));
    ASSERT_NE(menuBar, nullptr);
    QStringList titles;
    for (QAction *menu : menuBar->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList { "&File", "&Edit", "&Help" }));
}

// While the panel floats it shows its own menu bar, whose menus add and insert phrases.
TEST_F(PhrasesTreeWindowTest, TheFloatingPanelsMenuBarAddsAndInsertsPhrases)
{
    // A note has to be focused for the insert command chosen further down to be enabled.
    focus(QStringLiteral("Alpha"));
    TDockPanel *dock = window->docks().panel(QStringLiteral("dpCommonPhrases"));
    ASSERT_NE(dock, nullptr);
    // Floated as the user floats it: its tab "Phrases" pressed and let go far below the strip.
    TzarnTabset &tabs = window->docks().navigator().tabs();
    const int tab = tabs.indexOf(QStringLiteral("Phrases"));
    ASSERT_GE(tab, 0);
    // The strip may be too narrow to show the tab. The scroll arrow is clicked until the middle of
    // the tab's rectangle really hits that tab, and at most as often as there are tabs, so a strip
    // that does not scroll cannot hang the test.
    for (int click = 0; click < tabs.count() && tabs.tabAt(tabs.tabRect(tab).center()) != tab; ++click)
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.scrollArrowRect(false).center());
    ASSERT_EQ(tabs.tabAt(tabs.tabRect(tab).center()), tab);
    const QPoint on = tabs.tabRect(tab).center();
    // The tab is let go 300 pixels below the point where it was pressed, well outside the strip,
    // which makes the panel float instead of reordering the tabs.
    pressAt(tabs, on);
    releaseAt(tabs, on + QPoint(0, 300));
    window->updateActions();
    QCoreApplication::processEvents();
    ASSERT_TRUE(dock->isFloating());
    auto *menuBar = window->findChild<QMenuBar *>(QStringLiteral("tbmPhrases"));
    ASSERT_NE(menuBar, nullptr);
    ASSERT_TRUE(menuBar->isVisible());
    click(QStringLiteral("Closing"));
    ASSERT_TRUE(
        WindowDriving::chooseFromMenuBar(*menuBar, { QStringLiteral("&File"), QStringLiteral("Add Common Phrase") }));
    EXPECT_EQ(shape(tree()), QStringLiteral("Letters(Old) Greeting Closing Empty Phrase"));
    click(QStringLiteral("Greeting"));
    // The focused row has changed since the commands were last brought up to date, and an entry
    // that is still disabled could not be chosen.
    window->updateActions();
    ASSERT_TRUE(WindowDriving::chooseFromMenuBar(
        *menuBar, { QStringLiteral("&Edit"), QStringLiteral("Insert Phrase Into Document Without Formatting") }));
    EXPECT_TRUE(noteText().contains(QStringLiteral("Hello there"))) << noteText().toStdString();
    ASSERT_TRUE(WindowDriving::chooseFromMenuBar(*menuBar, { QStringLiteral("&Help"), QStringLiteral("Help") }));
    EXPECT_EQ(prompts.helpTopics, std::vector<QString> { QString() }) << "the help opens at its first page";
    // Back among the navigator's tabs from the floating panel's own menu.
    WindowDriving::chooseInNextPopup(QStringLiteral("Add This Panel To Navigator Tabs"));
    // The point is in the middle of the panel's width and 5 pixels below its top, above the tree,
    // whose own right click menu would open otherwise.
    WindowDriving::rightClick(*dock, QPoint(dock->width() / 2, 5));
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
    WindowDriving::dropWaitingSteps();
    window->updateActions();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->docks().navigator().contains(dock));
    EXPECT_FALSE(menuBar->isVisible()) << "docked again, the panel has no menu bar";
}

// Folders show the outline's picture 184, phrases its picture 16.
TEST_F(PhrasesTreeWindowTest, FoldersAndPhrasesShowTheirOutlinePictures)
{
    // The icon is drawn at the size of the expected image and turned into its pixel format,
    // because two images of different size or format are unequal even when they look the same.
    const auto pictureOf = [](const QTreeWidgetItem *row, const QImage &expected) {
        return row->icon(0).pixmap(expected.size()).toImage().convertToFormat(expected.format());
    };
    const QImage folder = window->icons().treeImage(184);
    const QImage phrase = window->icons().treeImage(16);
    // If both numbers gave the same image, the comparisons below could not tell a folder from a
    // phrase.
    ASSERT_NE(folder, phrase);
    EXPECT_EQ(pictureOf(row(QStringLiteral("Letters")), folder), folder);
    EXPECT_EQ(pictureOf(row(QStringLiteral("Greeting")), phrase), phrase);
    EXPECT_EQ(pictureOf(row(QStringLiteral("Old")), phrase), phrase);
    // A folder added from the toolbar shows its picture too.
    click(QStringLiteral("Closing"));
    pressPanelButton(*window, "qbaAddPhraseFolder");
    QTreeWidgetItem *added = tree().currentItem();
    ASSERT_NE(added, nullptr);
    // The new folder opens with its name being edited. Escape closes that editor and keeps the
    // default name; the key is sent only if the focus is inside the tree, so it cannot reach
    // another widget.
    if (QWidget *editor = QApplication::focusWidget(); editor && tree().isAncestorOf(editor))
        QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(added->text(0), QStringLiteral("Phrase Folder"));
    EXPECT_EQ(pictureOf(added, folder), folder);
}

// A click on the folding mark of a folder above the focused row folds it and the folder takes the focus; a phrase
// emptied of its text is named "Empty Phrase" again when the focus leaves it, even after the user named it.
TEST_F(PhrasesTreeWindowTest, AFoldedFolderTakesTheFocusAndAnEmptiedPhraseIsEmptyPhrase)
{
    click(QStringLiteral("Old"));
    const QRect letters = tree().visualItemRect(row(QStringLiteral("Letters")));
    // A row's rectangle starts to the right of its indentation, so half an indentation left of it
    // lies on the folding mark. "Old" is focused at that moment and disappears with the folding.
    QTest::mouseClick(
        tree().viewport(), Qt::LeftButton, {}, QPoint(letters.left() - tree().indentation() / 2, letters.center().y()));
    EXPECT_FALSE(row(QStringLiteral("Letters"))->isExpanded());
    EXPECT_EQ(tree().currentItem(), row(QStringLiteral("Letters")));

    click(QStringLiteral("Greeting"));
    panel().editor().setFocus();
    QTest::keyClick(&panel().editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&panel().editor(), Qt::Key_Delete);
    // The row is reached by its index, 1, because its name is about to change. While the focus is
    // still on the phrase the name stays, even though the text is gone.
    EXPECT_EQ(tree().topLevelItem(1)->text(0), QStringLiteral("Greeting")) << "named by the user";
    click(QStringLiteral("Closing"));
    EXPECT_EQ(tree().topLevelItem(1)->text(0), QStringLiteral("Empty Phrase"));
}

// The panel's toolbar buttons clicked with the mouse on clicked rows: phrases move up and down, a folder is added
// and named in place, and a phrase is deleted only after the question is answered.
TEST_F(PhrasesTreeWindowTest, TheToolbarButtonsMoveAddAndDeleteRows)
{
    const auto press = [this](const char *name) { pressPanelButton(*window, name); };
    const auto topNames = [&] {
        QStringList names;
        for (int index = 0; index < tree().topLevelItemCount(); ++index)
            names << tree().topLevelItem(index)->text(0);
        return names;
    };
    click(QStringLiteral("Closing"));
    press("qbaMovePhraseUp");
    EXPECT_EQ(topNames(), (QStringList { "Letters", "Closing", "Greeting" }));
    // The folder moves past "Closing" as a whole and takes its child along.
    click(QStringLiteral("Letters"));
    press("qbaMovePhraseDown");
    EXPECT_EQ(topNames(), (QStringList { "Closing", "Letters", "Greeting" }));

    // "Add Common Phrase": after a focused phrase, inside a focused folder; the phrase editor takes the keyboard.
    click(QStringLiteral("Greeting"));
    press("qbaAddCommonPhrase");
    EXPECT_EQ(shape(tree()), QStringLiteral("Closing Letters(Old) Greeting Empty Phrase"));
    EXPECT_EQ(QApplication::focusWidget(), &panel().editor());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Thanks"));
    click(QStringLiteral("Letters"));
    press("qbaAddCommonPhrase");
    EXPECT_EQ(shape(tree()), QStringLiteral("Closing Letters(Old Empty Phrase) Greeting Thanks"));
    prompts.answers = { mrYes };
    press("qbaDeleteCommonPhrase");
    // "Empty Phrase" was the second child of "Letters", so the row before it is its sibling "Old"
    // and not the folder.
    EXPECT_EQ(tree().currentItem(), row(QStringLiteral("Old"))) << "the row before the deleted one";
    click(QStringLiteral("Thanks"));
    prompts.answers = { mrYes };
    press("qbaDeleteCommonPhrase");
    ASSERT_EQ(shape(tree()), QStringLiteral("Closing Letters(Old) Greeting"));
    EXPECT_EQ(tree().currentItem(), row(QStringLiteral("Greeting")));
    click(QStringLiteral("Greeting"));

    press("qbaAddPhraseFolder");
    EXPECT_EQ(topNames(), (QStringList { "Closing", "Letters", "Greeting", "Phrase Folder" }));
    // Qt's item views create the editor for a cell as a child of their viewport, so it is found
    // there without knowing the row.
    auto *name = tree().viewport()->findChild<QLineEdit *>();
    ASSERT_NE(name, nullptr) << "the new folder's name is edited in place";
    // The default name is selected first, so the typed one replaces it instead of being added to
    // it.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("Replies"));
    QTest::keyClick(name, Qt::Key_Return);
    // On Return, Qt's item delegate commits the name in a queued call; the waiting events have to
    // be handled before the row has its new name.
    QCoreApplication::processEvents();
    EXPECT_EQ(topNames(), (QStringList { "Closing", "Letters", "Greeting", "Replies" }));

    click(QStringLiteral("Greeting"));
    prompts.answers = { mrNo };
    press("qbaDeleteCommonPhrase");
    EXPECT_EQ(topNames().size(), 4);
    prompts.answers = { mrYes };
    press("qbaDeleteCommonPhrase");
    EXPECT_EQ(topNames(), (QStringList { "Closing", "Letters", "Replies" }));
    EXPECT_TRUE(prompts.questions.back().contains(QStringLiteral("Are you sure you want to delete this phrase.")));
    // The rows are counted as they are shown: above the deleted "Greeting" stands the unfolded
    // "Letters", whose last child "Old" is nearer than the folder.
    EXPECT_EQ(tree().currentItem(), row(QStringLiteral("Old"))) << "the row before, inside the folder above";
}

// F2 on a phrase's row renames it in place; from then on its name stays while its text changes, and a name of
// blanks only is refused.
TEST_F(PhrasesTreeWindowTest, APhraseRenamedInPlaceKeepsItsNameAndBlanksAreRefused)
{
    click(QStringLiteral("Closing"));
    pressPanelButton(*window, "qbaAddCommonPhrase");
    ASSERT_EQ(QApplication::focusWidget(), &panel().editor());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Thanks"));
    QTreeWidgetItem *added = tree().currentItem();
    ASSERT_EQ(added->text(0), QStringLiteral("Thanks")) << "named after its text until renamed";

    // Leaves the name editor with Return, as a user would. The tree must have the keyboard for F2
    // to reach it; afterwards the line edit has the focus, and the cast gives null if anything
    // else does.
    const auto renameTo = [&](const QString &name) {
        tree().setFocus();
        QTest::keyClick(&tree(), Qt::Key_F2);
        auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr) << "F2 edits the name in place";
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, name);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    renameTo(QStringLiteral("Sign-off"));
    EXPECT_EQ(added->text(0), QStringLiteral("Sign-off"));
    panel().editor().setFocus();
    // The cursor is put at the end, so the typed words are added and the text changes without ever
    // being empty, which would be another rule.
    QTest::keyClick(&panel().editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&panel().editor(), QStringLiteral(" and goodbye"));
    EXPECT_EQ(added->text(0), QStringLiteral("Sign-off")) << "named by the user";
    // The refused name leaves "Sign-off" in place; the phrase does not fall back to a name made
    // from its text.
    renameTo(QStringLiteral("   "));
    EXPECT_EQ(added->text(0), QStringLiteral("Sign-off")) << "blanks are refused";
}

// The tree's own menu, opened with a right click on a row: the clipboard commands, and the toolbar's sub-folder
// and sub-phrase adds with their names typed in place and in the phrase editor.
TEST_F(PhrasesTreeWindowTest, SubNodesAreAddedUnderTheClickedRowAndTheClipboardCommandsCopyAndAddPhrases)
{
    const auto press = [this](const char *name) { pressPanelButton(*window, name); };
    // Focuses the row, arranges the choice and then sends the menu event straight to the viewport
    // with the row's position both in the widget and on the screen. Afterwards it waits for the
    // popup to close and makes the window active again, so that keys typed next find their focus
    // widget.
    const auto fromTreeMenu = [&](const QString &rowName, const char *caption) {
        click(rowName);
        WindowDriving::chooseInNextPopup(QString::fromLatin1(caption));
        const QPoint at = tree().visualItemRect(row(rowName)).center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, tree().viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(tree().viewport(), &menuEvent);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
    };
    // A cursor's character format is that of the character before its position, so position 1
    // reads the first letter of the phrase.
    const auto bold = [this](int position) {
        QTextCursor cursor(panel().editor().document());
        cursor.setPosition(position);
        return cursor.charFormat().fontWeight() >= QFont::Bold;
    };

    click(QStringLiteral("Letters"));
    // The folder is added inside the clicked "Letters", after "Old", while the ordinary add
    // command would be free to choose a place by the kind of row.
    press("qbaAddPhraseSubFolder");
    EXPECT_EQ(shape(tree()), QStringLiteral("Letters(Old Phrase Folder) Greeting Closing"));
    auto *name = tree().viewport()->findChild<QLineEdit *>();
    ASSERT_NE(name, nullptr) << "the new folder's name is edited in place";
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("Drafts"));
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(shape(tree()), QStringLiteral("Letters(Old Drafts) Greeting Closing"));

    // A phrase under a phrase; the phrase editor has the keyboard for its text.
    click(QStringLiteral("Greeting"));
    press("qbaAddSubCommonPhrase");
    EXPECT_EQ(shape(tree()), QStringLiteral("Letters(Old Drafts) Greeting(Empty Phrase) Closing"));
    ASSERT_EQ(QApplication::focusWidget(), &panel().editor());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Nested"));
    EXPECT_EQ(row(QStringLiteral("Greeting"))->child(0)->text(0), QStringLiteral("Nested"));

    // "Greeting" made bold, copied whole, and added back after "Closing" with and without its formatting.
    click(QStringLiteral("Greeting"));
    panel().editor().setFocus();
    QTest::keyClick(&panel().editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&panel().editor(), Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(bold(1));
    // Emptied first, so the text found afterwards must have been put there by the copy command.
    QApplication::clipboard()->clear();
    fromTreeMenu(QStringLiteral("Greeting"), "Copy Whole Phrase");
    // Only the phrase's own text is copied; that of its child "Nested" is not part of it.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Hello there"));
    fromTreeMenu(QStringLiteral("Closing"), "Add Phrase From Clipboard");
    EXPECT_EQ(shape(tree()), QStringLiteral("Letters(Old Drafts) Greeting(Nested) Closing Hello there"));
    EXPECT_EQ(panel().editor().toPlainText(), QStringLiteral("Hello there"));
    EXPECT_TRUE(bold(1)) << "with its formatting";
    fromTreeMenu(QStringLiteral("Closing"), "Add Plain Text Phrase From Clipboard");
    EXPECT_EQ(tree().topLevelItemCount(), 5);
    // The top rows are now "Letters", "Greeting", "Closing", "Hello there" and the new one.
    // Although "Closing" at index 2 was clicked, the phrase goes to the end of that level, index
    // 4.
    EXPECT_EQ(tree().currentItem(), tree().topLevelItem(4)) << "the last of the clicked row's level";
    EXPECT_EQ(panel().editor().toPlainText(), QStringLiteral("Hello there"));
    EXPECT_FALSE(bold(1)) << "plain text";

    // Only the phrase editor's selection.
    click(QStringLiteral("Closing"));
    panel().editor().setFocus();
    QTest::keyClick(&panel().editor(), Qt::Key_End, Qt::ControlModifier);
    // From the end of "Kind regards", seven steps to the left with Shift held select the seven
    // letters of "regards".
    for (int step = 0; step < 7; ++step)
        QTest::keyClick(&panel().editor(), Qt::Key_Left, Qt::ShiftModifier);
    // The helper clicks "Closing" again before opening the menu. It is already the focused row,
    // and the selection in the editor has to outlast that click.
    fromTreeMenu(QStringLiteral("Closing"), "Copy Selected Phrase Text");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("regards"));
    WindowDriving::dropWaitingSteps();
}

} // namespace
