// Bookmarks: the rows of the list (names, focus after deleting, moving) and the panel's commands in a window,
// kept with the document when it is saved and opened again.
#include "../editortesthelpers.h"
#include "editor/marks/bookmarksarea.h"
#include "editor/marks/markslistview.h"
#include "editor/window/actionregistry.h"
#include "editor/window/docklayer.h"
#include "editor/window/dockpanel.h"
#include "support/eventwaiting.h"
#include "windowdriving.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

TEST(BookmarkRows, TheRowFocusedAfterDeletingIsTheFirstUnselectedBelowTheFirstSelectedElseTheLowest)
{
    struct Case
    {
        std::vector<int> selected;
        int focused;
    };
    const Case cases[] = {
        { { 2, 3, 4 }, 1 }, // the last three of five: the second
        { { 0, 1 }, 2 }, // the first two: the third
        { { 1, 3 }, 2 },
        { { 0, 1, 2, 3, 4 }, -1 },
        { {}, -1 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(TBookmarksModel::rowToFocusAfterDeleting(5, c.selected), c.focused) << c.selected.size();
}

TEST(BookmarkRows, ANameFromANotesShownTextTakesEightyCharactersLineBreaksAsBlanksTrimmed)
{
    const QString eighty(80, QLatin1Char('x'));
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("\r\n  Second paragraph\r\nThird"), QStringLiteral("Second paragraph  Third") },
        { eighty + QStringLiteral("cut"), eighty },
        { QStringLiteral("   ") + eighty, QString(77, QLatin1Char('x')) },
        { QString(), QString() },
    };
    for (const auto &[text, name] : cases)
        EXPECT_EQ(TBookmarksModel::nameFromShownText(text), name) << text.toStdString();
}

TEST(BookmarkRows, RenamingRefusesBlanksAndCutsLongNames)
{
    std::vector<TBookmarkRecord> list;
    TBookmarksModel model;
    model.setList(&list);
    model.append(7, QStringLiteral("Old"), 2, 40);
    EXPECT_EQ(model.data(model.index(0)).toString(), QStringLiteral("Old [40]"));
    EXPECT_FALSE(model.setData(model.index(0), QStringLiteral("   ")));
    EXPECT_EQ(list[0].Caption, QStringLiteral("Old"));
    EXPECT_TRUE(model.setData(model.index(0), QString(90, QLatin1Char('n'))));
    EXPECT_EQ(list[0].Caption, QString(80, QLatin1Char('n')));
}

TEST(BookmarkRows, MovingSwapsWithTheNeighbourAndStopsAtTheEnds)
{
    std::vector<TBookmarkRecord> list;
    TBookmarksModel model;
    model.setList(&list);
    for (const char *name : { "A", "B", "C" })
        model.append(1, QString::fromLatin1(name), 0, 0);
    EXPECT_EQ(model.moveRow(0, -1), 0);
    EXPECT_EQ(model.moveRow(0, 1), 1);
    EXPECT_EQ(model.moveRow(1, 1), 2);
    EXPECT_EQ(model.moveRow(2, 1), 2);
    QStringList names;
    for (const TBookmarkRecord &record : list)
        names << record.Caption;
    EXPECT_EQ(names, (QStringList { "B", "C", "A" }));
}

class BookmarksWindowTest : public EditorWindowTest
{
protected:
    TBookmarksArea &area() const { return window->bookmarksArea(); }
    TMarksListView &list() const { return *area().list(); }

    void SetUp() override
    {
        openWindow(writeDataFile(QStringLiteral("marks.qbx"), EditorFixture::everyKind()));
        choose({ "&Navigator", "Show Tab Panel", "Bookmarks" });
    }

    void choose(const QStringList &captions) const { ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, captions)); }

    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < area().model().rowCount(); ++row)
            texts << area().model().data(area().model().index(row)).toString();
        return texts;
    }

    // The key pressed on the widget that has the keyboard, once the window has updated its commands as it does
    // when it is idle.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const
    {
        window->updateActions();
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
    }

    // Ctrl+D in the outline with the item focused.
    void addBookmarkOf(const char *name) const
    {
        focus(QString::fromLatin1(name));
        window->vst()->setFocus();
        press(Qt::Key_D, Qt::ControlModifier);
    }

    // A click on the list's row, which gives the list the keyboard.
    void clickRow(int row) const
    {
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualRect(area().model().index(row)).center());
        QCoreApplication::processEvents();
    }
};

// Ctrl+D in the outline adds a row named after the item, or, with "Use First Line of Text for New Bookmarks"
// chosen from the Bookmarks menu, after the note's first shown line.
TEST_F(BookmarksWindowTest, AddingNamesTheRowAfterTheItemOrTheNotesFirstShownLine)
{
    addBookmarkOf("Notebook");
    window->updateActions();
    if (!window->actions().get("qbaUseFirstLineTextOnBkAdd").isChecked())
        choose({ "&Bookmarks", "Use First Line of Text for New Bookmarks" });
    focus(QStringLiteral("Alpha"));
    QTextCursor cursor = window->notePage()->rve()->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(QStringLiteral("\n   First words"));
    window->notePage()->rve()->setFocus();
    press(Qt::Key_D, Qt::ControlModifier);
    choose({ "&Bookmarks", "Use First Line of Text for New Bookmarks" });
    window->updateActions();
    EXPECT_FALSE(window->actions().get("qbaUseFirstLineTextOnBkAdd").isChecked());
    addBookmarkOf("Beta");
    ASSERT_EQ(rows().size(), 3);
    EXPECT_EQ(rows()[0], QStringLiteral("Notebook [0]"));
    EXPECT_TRUE(rows()[1].startsWith(QStringLiteral("First words"))) << rows()[1].toStdString();
    EXPECT_EQ(rows()[2], QStringLiteral("Beta [0]"));
    EXPECT_EQ(list().focusedRow(), 2);
    EXPECT_TRUE(window->IsModified());
}

// Ctrl+G on the list and a double click on a row show the bookmarked item; a bookmark of a deleted item only
// clears the outline's selection.
TEST_F(BookmarksWindowTest, GoingToABookmarkShowsItsItemAndADeletedItemOnlyClearsTheSelection)
{
    addBookmarkOf("Picture");
    addBookmarkOf("Doodle");
    addBookmarkOf("Alpha");
    focus(QStringLiteral("Beta"));
    clickRow(0);
    press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Picture")));
    clickRow(2);
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, list().visualRect(area().model().index(2)).center());
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha")));
    node(QStringLiteral("Doodle"))->item.Id = 99; // as if it had gone
    clickRow(1);
    press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(window->vst()->selectionModel()->selectedRows().isEmpty());
    EXPECT_TRUE(prompts.messages.empty());
}

// Del on the list asks first; only "Delete" removes the row, and the row below takes the focus.
TEST_F(BookmarksWindowTest, DeletingAsksFirstAndFocusesTheNextRow)
{
    for (const char *name : { "Alpha", "Beta", "Picture" })
        addBookmarkOf(name);
    clickRow(0);
    prompts.answers = { mrNo };
    press(Qt::Key_Delete);
    EXPECT_EQ(rows().size(), 3);
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questions[0], QStringLiteral("Are you sure you want to remove the selected bookmarks?"));
    EXPECT_EQ(prompts.questionButtons[0], (QStringList { "&Delete", "Do &Not Delete", "&Cancel" }));
    prompts.answers = { mrYes };
    press(Qt::Key_Delete);
    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(area().model().record(0)->ItemId, node(QStringLiteral("Beta"))->item.Id);
    EXPECT_EQ(area().model().record(1)->ItemId, node(QStringLiteral("Picture"))->item.Id);
    EXPECT_EQ(list().focusedRow(), 0);
}

// A right click on a row opens the list's menu, whose entries carry their keys and act on the clicked row.
TEST_F(BookmarksWindowTest, TheListsMenuGoesToAndMovesTheClickedRow)
{
    addBookmarkOf("Picture");
    addBookmarkOf("Alpha");
    focus(QStringLiteral("Beta"));
    const auto fromListMenu = [this](int row, const char *caption) {
        clickRow(row);
        window->updateActions();
        QStringList shortcuts;
        WindowDriving::whenPopup([&shortcuts, caption](QMenu &menu) {
            QAction *chosen = WindowDriving::entryCaptioned(menu.actions(), QString::fromLatin1(caption));
            for (QAction *entry : menu.actions())
                if (!entry->isSeparator())
                    shortcuts << entry->text() + QLatin1Char('\t') + entry->shortcut().toString();
            ASSERT_TRUE(WindowDriving::keysReach(menu, chosen)) << "the keys reach " << caption;
            QTest::keyClick(&menu, Qt::Key_Return);
        });
        WindowDriving::rightClick(*list().viewport(), list().visualRect(area().model().index(row)).center());
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
        WindowDriving::dropWaitingSteps();
        return shortcuts;
    };
    const QStringList entries = fromListMenu(0, "Go To Bookmark");
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Picture")));
    EXPECT_TRUE(entries.contains(QStringLiteral("Go To Bookmark\tCtrl+G"))) << entries.join(',').toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("Move Bookmark Down\tAlt+Down"))) << entries.join(',').toStdString();
    fromListMenu(0, "Move Bookmark Down");
    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(area().model().record(0)->ItemId, node(QStringLiteral("Alpha"))->item.Id);
    EXPECT_EQ(area().model().record(1)->ItemId, node(QStringLiteral("Picture"))->item.Id);
    EXPECT_EQ(list().focusedRow(), 1);
}

// Scripted answers that also note the help topic each question offers.
class TopicPrompts : public ScriptedPrompts
{
public:
    std::vector<QString> topics;
    ModalResult askThreeChoices(
        TMessageKind kind, const QString &text, const QStringList &captions, const QString &helpTopic) override
    {
        topics.push_back(helpTopic);
        return ScriptedPrompts::askThreeChoices(kind, text, captions, helpTopic);
    }
};

class BookmarkTopicTest : public BookmarksWindowTest
{
protected:
    TopicPrompts topicPrompts;
    void SetUp() override
    {
        window = std::make_unique<TMainEditor>(settings, &topicPrompts);
        window->show();
        QCoreApplication::processEvents();
        const QString fileName = writeDataFile(QStringLiteral("marks.qbx"), EditorFixture::everyKind());
        ASSERT_TRUE(window->OpenFile(fileName));
        choose({ "&Navigator", "Show Tab Panel", "Bookmarks" });
    }
    // The window goes before the prompts it was given.
    void TearDown() override { window.reset(); }
};

// Del's question offers the help page on deleting.
TEST_F(BookmarkTopicTest, TheDeleteQuestionOffersItsHelpTopic)
{
    addBookmarkOf("Alpha");
    clickRow(0);
    topicPrompts.answers = { mrNo };
    press(Qt::Key_Delete);
    EXPECT_EQ(topicPrompts.topics,
        std::vector<QString> { QStringLiteral("::/Application Dialog Messages/Deleting notebook.htm") });
    EXPECT_EQ(rows().size(), 1);
}

// F2 on the list edits the focused row's name in place: blanks keep the old name, a long name is cut to 80
// characters, and a rename marks the document modified.
TEST_F(BookmarksWindowTest, F2RenamesTheFocusedRowInPlace)
{
    addBookmarkOf("Notebook");
    window->lifecycle().setIsModified(false);
    list().setFocus();
    list().focusRow(0);
    const auto rename = [&](const QString &typed) {
        window->updateActions();
        QTest::keyClick(&list(), Qt::Key_F2);
        QCoreApplication::processEvents();
        auto *name = list().viewport()->findChild<QLineEdit *>();
        ASSERT_NE(name, nullptr) << "F2 edits the name in place";
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    rename(QStringLiteral("   "));
    EXPECT_EQ(rows(), QStringList { QStringLiteral("Notebook [0]") });
    EXPECT_FALSE(window->IsModified());
    rename(QString(90, QLatin1Char('n')));
    EXPECT_EQ(rows(), QStringList { QString(80, QLatin1Char('n')) + QStringLiteral(" [0]") });
    EXPECT_TRUE(window->IsModified());
}

// Alt+Up and Alt+Down on the list move the focused row, which stays focused; the order is saved with the file
// (File > Save) and comes back when it is opened again.
TEST_F(BookmarksWindowTest, RowCommandsWaitForAFocusedRowAndTheListIsKeptWithTheFile)
{
    // With no row, Ctrl+G does nothing.
    list().setFocus();
    window->updateActions();
    EXPECT_FALSE(window->actions().get("qbaGoToBookmark").isEnabled());
    const TOutlineNode *shownBefore = window->vst()->focusedNode();
    press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(window->vst()->focusedNode(), shownBefore);
    for (const char *name : { "Sketch", "Notebook", "Picture" })
        addBookmarkOf(name);
    const auto outline = [this] {
        QStringList names;
        document().root().forEachDescendant([&](TOutlineNode &node, int32_t) { names << node.item.Name; });
        return names;
    };
    const QStringList outlineBefore = outline();
    clickRow(2);
    const struct
    {
        Qt::Key key;
        QStringList rows;
        int focused;
    } moves[] = {
        { Qt::Key_Up, { "Sketch [0]", "Picture [0]", "Notebook [0]" }, 1 },
        { Qt::Key_Up, { "Picture [0]", "Sketch [0]", "Notebook [0]" }, 0 },
        { Qt::Key_Up, { "Picture [0]", "Sketch [0]", "Notebook [0]" }, 0 }, // at the top nothing moves
        { Qt::Key_Down, { "Sketch [0]", "Picture [0]", "Notebook [0]" }, 1 },
    };
    for (const auto &move : moves) {
        press(move.key, Qt::AltModifier);
        EXPECT_EQ(rows(), move.rows);
        EXPECT_EQ(list().focusedRow(), move.focused);
    }
    EXPECT_EQ(outline(), outlineBefore) << "the keys are the list's, not the outline's";
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, window->actions().get("qbaSaveQbxFile")));
    EXPECT_FALSE(window->IsModified());
    const QString fileName = window->OpenFilename();
    window.reset();
    openWindow(fileName);
    EXPECT_EQ(rows(), (QStringList { "Sketch [0]", "Picture [0]", "Notebook [0]" }));
    // A new document starts with an empty list.
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, window->actions().get("qbaNew")));
    EXPECT_TRUE(rows().isEmpty());
}

// A note's bookmark keeps where the note was scrolled to, and going to it scrolls there again.
TEST_F(BookmarksWindowTest, GoingToANotesBookmarkScrollsBackToWhereItWasAdded)
{
    focus(QStringLiteral("Alpha"));
    QTextEdit &note = *window->notePage()->rve();
    QTextCursor cursor = note.textCursor();
    cursor.movePosition(QTextCursor::End);
    for (int line = 0; line < 200; ++line)
        cursor.insertText(QStringLiteral("\nline %1").arg(line));
    QCoreApplication::processEvents();
    QScrollBar &bar = *note.verticalScrollBar();
    bar.setValue(bar.maximum() / 2);
    const int scrolled = bar.value();
    ASSERT_GT(scrolled, 0);
    note.setFocus();
    press(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(rows().size(), 1);

    focus(QStringLiteral("Beta"));
    clickRow(0);
    press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha")));
    EXPECT_TRUE(processEventsUntil([&] { return window->notePage()->rve()->verticalScrollBar()->value() == scrolled; }))
        << window->notePage()->rve()->verticalScrollBar()->value() << " in place of " << scrolled;
}

// The Bookmarks menu is on the menu bar only while the panel is shown: it goes when the panel's close button is
// clicked and comes back when the panel is shown from the Navigator menu.
TEST_F(BookmarksWindowTest, TheBookmarksMenuShowsOnlyWithItsPanel)
{
    const auto menuShown = [this] {
        window->updateActions();
        QCoreApplication::processEvents();
        QAction *title = WindowDriving::entryCaptioned(window->menuBar()->actions(), QStringLiteral("&Bookmarks"));
        return title && title->isVisible() && title->isEnabled();
    };
    EXPECT_TRUE(menuShown());
    TDockPanel *panel = window->docks().panel(QStringLiteral("dpBookmarks"));
    ASSERT_NE(panel, nullptr);
    QToolButton *close = panel->closeButton();
    ASSERT_TRUE(close && close->isVisible());
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(menuShown());
    // Back with the first button of the "Bookmarks" toolbar.
    auto *toolBar = window->findChild<QToolBar *>(QStringLiteral("tbBookmarks"));
    ASSERT_NE(toolBar, nullptr);
    toolBar->show();
    QWidget *show = toolBar->widgetForAction(&window->actions().get("qbaShowPanelBookmarks"));
    ASSERT_TRUE(show && show->isVisible());
    QTest::mouseClick(show, Qt::LeftButton);
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(window->focusWidget(), &list()) << "the command gives the list the keyboard";
}

} // namespace
