// Bookmarks: the rows of the list (names, focus after deleting, moving) and the panel's commands in a window,
// kept with the document when it is saved and opened again.
#include "../editortesthelpers.h"
#include "editor/marks/bookmarksarea.h"
#include "editor/marks/markslistview.h"
#include "editor/window/actionregistry.h"
#include "editor/window/docklayer.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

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
        trigger("qbaShowPanelBookmarks");
    }

    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < area().model().rowCount(); ++row)
            texts << area().model().data(area().model().index(row)).toString();
        return texts;
    }

    void addBookmarkOf(const char *name) const
    {
        focus(QString::fromLatin1(name));
        trigger("qbaAddBookmark");
    }
};

TEST_F(BookmarksWindowTest, AddingNamesTheRowAfterTheItemOrTheNotesFirstShownLine)
{
    addBookmarkOf("Notebook");
    window->updateActions();
    if (!window->actions().get("qbaUseFirstLineTextOnBkAdd").isChecked())
        trigger("qbaUseFirstLineTextOnBkAdd");
    focus(QStringLiteral("Alpha"));
    QTextCursor cursor = window->notePage()->rve()->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(QStringLiteral("\n   First words"));
    trigger("qbaAddBookmark");
    trigger("qbaUseFirstLineTextOnBkAdd");
    addBookmarkOf("Beta");
    ASSERT_EQ(rows().size(), 3);
    EXPECT_EQ(rows()[0], QStringLiteral("Notebook [0]"));
    EXPECT_TRUE(rows()[1].startsWith(QStringLiteral("First words"))) << rows()[1].toStdString();
    EXPECT_EQ(rows()[2], QStringLiteral("Beta [0]"));
    EXPECT_EQ(list().focusedRow(), 2);
    EXPECT_TRUE(window->IsModified());
}

TEST_F(BookmarksWindowTest, GoingToABookmarkShowsItsItemAndADeletedItemOnlyClearsTheSelection)
{
    addBookmarkOf("Picture");
    addBookmarkOf("Doodle");
    focus(QStringLiteral("Alpha"));
    list().focusRow(0);
    trigger("qbaGoToBookmark");
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Picture")));
    node(QStringLiteral("Doodle"))->item.Id = 99; // as if it had gone
    list().focusRow(1);
    trigger("qbaGoToBookmark");
    EXPECT_TRUE(window->vst()->selectionModel()->selectedRows().isEmpty());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(BookmarksWindowTest, DeletingAsksFirstAndFocusesTheNextRow)
{
    for (const char *name : { "Alpha", "Beta", "Picture" })
        addBookmarkOf(name);
    list().focusRow(0);
    prompts.answers = { mrNo };
    trigger("qbaDeleteBookmark");
    EXPECT_EQ(rows().size(), 3);
    prompts.answers = { mrYes };
    trigger("qbaDeleteBookmark");
    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(area().model().record(0)->ItemId, node(QStringLiteral("Beta"))->item.Id);
    EXPECT_EQ(area().model().record(1)->ItemId, node(QStringLiteral("Picture"))->item.Id);
    EXPECT_EQ(list().focusedRow(), 0);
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

TEST_F(BookmarksWindowTest, RowCommandsWaitForAFocusedRowAndTheListIsKeptWithTheFile)
{
    window->updateActions();
    EXPECT_FALSE(window->actions().get("qbaGoToBookmark").isEnabled());
    addBookmarkOf("Sketch");
    addBookmarkOf("Notebook");
    trigger("qbaMoveBookmarkUp");
    ASSERT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
    const QString fileName = window->OpenFilename();
    window.reset();
    openWindow(fileName);
    EXPECT_EQ(rows(), (QStringList { "Notebook [0]", "Sketch [0]" }));
}

} // namespace
