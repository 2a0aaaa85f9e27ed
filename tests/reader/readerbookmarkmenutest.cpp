// The Edit menu's bookmark entries chosen with the mouse.
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/samplebook.h"
#include "userinput.h"

#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

namespace {

// Drives the Edit menu's add and delete bookmark entries with the mouse and checks the names the
// bookmark tree then shows. One helper reads the top-level rows of that tree in order, the other
// clicks a row of the contents tree to choose the note to bookmark. The test adds twice, switches
// tab and deletes once, and each step starts from the list the step before it left.
class ReaderBookmarkMenu : public ReaderWindowFixture
{
protected:
    static QStringList names(const TMainReaderForm &window)
    {
        QStringList shown;
        for (int i = 0; i < window.vstBookmarks->topLevelItemCount(); ++i)
            shown << window.vstBookmarks->topLevelItem(i)->text(0);
        return shown;
    }
    static void clickTreeRow(TMainReaderForm &window, int32_t id)
    {
        // An id without a row ends only this helper, before the click; the calling test goes on.
        const QModelIndex index = window.contentsModel().indexOf(window.FindNodeById(id));
        ASSERT_TRUE(index.isValid()) << id;
        QTest::mouseClick(
            window.vst->viewport(), Qt::LeftButton, Qt::NoModifier, window.vst->visualRect(index).center());
    }
};

} // namespace

TEST_F(ReaderBookmarkMenu, AddAndDeleteFromTheEditMenuChangeTheBookmarkList)
{
    DataFileFixture::Document book = SearchBook::document(
        { { 1, QStringLiteral("Chapter"), { "text" } }, { 2, QStringLiteral("Epilogue"), { "more" } } });
    book.settings = SampleBook::settings("Marked");
    // This bookmark comes with the book, so the added ones must follow it.
    book.bookmarks.push_back(DataFileFixture::bookmarkRecord(0, 1, "Preface", 0, 0));
    auto window = openBook(book);
    window->resize(900, 500);
    showStarted(*window);
    QAction *add = window->command(QStringLiteral("actAddBookmark"));
    QAction *remove = window->command(QStringLiteral("actDeleteBookmark"));

    clickTreeRow(*window, 2);
    chooseFromMenuBar(*window, QStringLiteral("&Edit"), add);
    clickTreeRow(*window, 1);
    chooseFromMenuBar(*window, QStringLiteral("&Edit"), add);
    // The order is that of adding, not of the contents: Epilogue (id 2) was clicked first.
    EXPECT_EQ(names(*window), (QStringList { "Preface", "Epilogue", "Chapter" }));

    UserInput::leftClick(window->NavTabs, window->NavTabs->tabRect(1).center());
    QTreeWidget *list = window->vstBookmarks;
    ASSERT_TRUE(list->isVisible());
    // Row 1 is Epilogue, below Preface in row 0. The tab switch comes first because a row can only
    // be clicked while its tree is shown.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->topLevelItem(1)).center());
    chooseFromMenuBar(*window, QStringLiteral("&Edit"), remove);
    EXPECT_EQ(names(*window), (QStringList { "Preface", "Chapter" }));
}
