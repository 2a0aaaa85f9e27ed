// The bookmark list in the reader's window: adding, deleting, renaming, opening, and where they are kept.
#include "reader/readerbookmarklist.h"
#include "platform/richtext/richview.h"
#include "reader/readerfolders.h"
#include "reader/zarnregistry.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/samplebook.h"
#include "support/standalonebook.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The book brings three bookmarks of its own, in rows 0 to 2 of the list, so those the user adds
// start at row 3. Only the user's are written to the ini file, where they are numbered from 1.
class ReaderBookmarks : public ReaderWindowFixture
{
protected:
    static DataFileFixture::Document book()
    {
        // Item 2 is a notebook, which can't be bookmarked by the user. The last note has the id 0,
        // so code that took 0 for no note would fail these tests.
        DataFileFixture::Document document = SearchBook::document({ { 1, QStringLiteral("Chapter"), { "text" } },
            { 2, QStringLiteral("Folder"), {}, 0 }, { 0, QStringLiteral("Zero"), { "more" } } });
        document.settings = SampleBook::settings("Bookmarked");
        for (const char *name : { "Preface", "Middle", "Folder mark" })
            document.bookmarks.push_back(DataFileFixture::bookmarkRecord(0, 2, name, 0, 0));
        return document;
    }
    // The default name holds a blank and a closing bracket, because the file name becomes a
    // section name in the ini file and must survive being written and read back there.
    QString bookFile(const QString &name = QStringLiteral("travel ].qbe"))
    {
        return writeFile(name, DataFileFixture::dataFile("4.0", book()));
    }
    // Reads the file anew at each call, so a test sees what has been saved up to that moment. A
    // file that can't be opened gives an empty array, and a check that it contains something then
    // fails.
    QByteArray bookmarkFile() const
    {
        QFile file(AppDataSubFolder(QStringLiteral("Zarn eBooks"), false) + QStringLiteral("CustomBookmarks.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QStringList names(const TMainReaderForm &window)
    {
        QStringList shown;
        for (int i = 0; i < window.vstBookmarks->topLevelItemCount(); ++i)
            shown << window.vstBookmarks->topLevelItem(i)->text(0);
        return shown;
    }

    // A shown window of the book file with the Bookmarks tab chosen with the mouse.
    std::unique_ptr<TMainReaderForm> shownWindow(const QString &path)
    {
        auto window = makeWindow({ path }, plainProgram());
        window->resize(900, 500);
        showStarted(*window);
        // The list must be in front before a test can click its rows; tab 1 holds it.
        UserInput::leftClick(window->NavTabs, window->NavTabs->tabRect(1).center());
        EXPECT_TRUE(window->vstBookmarks->isVisible());
        return window;
    }
    // The point is in the coordinates of the list's viewport, so clicks must be sent there and not
    // to the list itself.
    static QPoint rowCentre(TMainReaderForm &window, int row)
    {
        return window.vstBookmarks->visualItemRect(window.vstBookmarks->topLevelItem(row)).center();
    }

    // A shown window of the book with a bookmark of note 0 the user added with the toolbar's button and then
    // clicked in the list.
    std::unique_ptr<TMainReaderForm> windowWithAUserBookmark()
    {
        auto window = shownWindow(bookFile());
        focusItem(*window, 0);
        clickToolbarButton(*window, window->tbAddBookmark);
        QApplication::processEvents();
        // Row 3 is the first after the book's own three. The click makes it the current row, which
        // the rename and edit commands then work on.
        QTreeWidgetItem *added = window->vstBookmarks->topLevelItem(3);
        EXPECT_TRUE(added);
        if (added) {
            QTreeWidget *list = window->vstBookmarks;
            UserInput::leftClick(list->viewport(), list->visualItemRect(added).center());
            EXPECT_EQ(list->currentItem(), added);
        }
        return window;
    }
    // Fails when the command has no visible button on the toolbar, so a click can't silently go
    // nowhere.
    static void clickToolbarButton(TMainReaderForm &window, QAction *command)
    {
        auto *button = qobject_cast<QToolButton *>(window.tbMainToolbar->widgetForAction(command));
        ASSERT_TRUE(button && button->isVisible()) << command->text().toStdString();
        UserInput::leftClick(button, button->rect().center());
    }
    // The name typed over the whole of the list's open editor, and the key that ends the edit.
    static void typeName(TMainReaderForm &window, const QString &name, Qt::Key end)
    {
        // The editor is found through the keyboard focus, so this must be called right after a
        // command that opens it.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor && window.vstBookmarks->isAncestorOf(editor)) << "the name is edited in the list";
        editor->selectAll();
        UserInput::keyClick(editor, Qt::Key_Delete);
        UserInput::keyClicks(editor, name);
        UserInput::keyClick(editor, end);
        // Qt's item delegate commits the text after Return through a queued call; without this the
        // list would still show the old name.
        QApplication::processEvents();
    }
};

} // namespace

// The new bookmark starts with its note's name, Zero. Each rename is looked for in the file while
// the window is still open, so it must be saved at once and not at closing.
TEST_F(ReaderBookmarks, RenameSelectedBookmarkFromTheEditMenuEditsTheNameInTheList)
{
    auto window = windowWithAUserBookmark();
    QAction *rename = window->command(QStringLiteral("actRenameBookmark"));
    chooseFromMenuBar(*window, QStringLiteral("&Edit"), rename);
    typeName(*window, QStringLiteral("Zero point"), Qt::Key_Return);
    EXPECT_EQ(names(*window), (QStringList { "Preface", "Middle", "Folder mark", "Zero point" }));
    EXPECT_TRUE(bookmarkFile().contains("Bookmarks.Name.1=Zero point"));

    // Blanks keep the name.
    chooseFromMenuBar(*window, QStringLiteral("&Edit"), rename);
    typeName(*window, QStringLiteral("   "), Qt::Key_Return);
    EXPECT_EQ(names(*window).last(), QStringLiteral("Zero point"));
    EXPECT_TRUE(bookmarkFile().contains("Bookmarks.Name.1=Zero point"));
}

TEST_F(ReaderBookmarks, TheToolbarsEditSelectedBookmarkEditsTheNameAndEscapeKeepsIt)
{
    auto window = windowWithAUserBookmark();
    clickToolbarButton(*window, window->tbEditBookmark);
    typeName(*window, QStringLiteral("Not this"), Qt::Key_Escape);
    EXPECT_EQ(names(*window).last(), QStringLiteral("Zero"));
    // Escape leaves the row current, so the button edits the same bookmark again without another
    // click.
    clickToolbarButton(*window, window->tbEditBookmark);
    typeName(*window, QStringLiteral("Harbour"), Qt::Key_Return);
    EXPECT_EQ(names(*window).last(), QStringLiteral("Harbour"));
    EXPECT_TRUE(bookmarkFile().contains("Bookmarks.Name.1=Harbour"));
}

TEST_F(ReaderBookmarks, UserBookmarksAreKeptPerBookFileAndComeBackAtTheNextOpening)
{
    // The block below destroys the first window before the second one opens the same path, so the
    // second can know the user's bookmarks only from the file.
    const QString path = bookFile();
    {
        auto window = shownWindow(path);
        QAction *add = window->command(QStringLiteral("actAddBookmark"));
        focusItem(*window, 1);
        chooseFromMenuBar(*window, QStringLiteral("&Edit"), add);
        focusItem(*window, 0);
        clickToolbarButton(*window, window->tbAddBookmark);
        focusItem(*window, 2);
        chooseFromMenuBar(*window, QStringLiteral("&Edit"), add); // a notebook gets none
        EXPECT_EQ(names(*window), (QStringList { "Preface", "Middle", "Folder mark", "Chapter", "Zero" }));
    }
    // The section is the file's name without its folder. The count is 2 although the list shows
    // five rows, as the book's own three are not stored.
    EXPECT_TRUE(bookmarkFile().contains("[travel ].qbe]"));
    EXPECT_TRUE(bookmarkFile().contains("Bookmarks.Count=2"));

    auto window = shownWindow(path);
    EXPECT_EQ(names(*window), (QStringList { "Preface", "Middle", "Folder mark", "Chapter", "Zero" }));
    // Double-clicking a user's bookmark shows its note (note 0 too); the author's mark of a notebook does nothing.
    focusItem(*window, 1);
    // Row 4 is the user's mark of note 0. The focus is put on note 1 first, so that the change to
    // 0 can be seen; row 2 must then leave it at 0.
    UserInput::doubleClick(window->vstBookmarks->viewport(), rowCentre(*window, 4));
    EXPECT_EQ(window->focusedNode()->item.Id, 0);
    UserInput::doubleClick(window->vstBookmarks->viewport(), rowCentre(*window, 2));
    EXPECT_EQ(window->focusedNode()->item.Id, 0);

    // Deleting with the toolbar's button, and renaming to blanks, which keeps the name.
    UserInput::leftClick(window->vstBookmarks->viewport(), rowCentre(*window, 3));
    clickToolbarButton(*window, window->tbDeleteBookmark);
    // Sets the text on the item itself, without an editor, so the list has to put the old name
    // back whenever an item changes. Zero has moved up from row 4 to row 3 after the deletion.
    window->vstBookmarks->topLevelItem(3)->setText(0, QStringLiteral("   "));
    EXPECT_EQ(names(*window), (QStringList { "Preface", "Middle", "Folder mark", "Zero" }));
    window->vstBookmarks->topLevelItem(3)->setText(0, QStringLiteral("Zero point"));
    // The numbers in the file close up too: Zero was the second user bookmark and is now Name.1.
    EXPECT_TRUE(bookmarkFile().contains("Bookmarks.Count=1"));
    EXPECT_TRUE(bookmarkFile().contains("Bookmarks.Name.1=Zero point"));
}

// The book's data sits at the end of the program file and no path is given at the start, so the
// section takes the program file's name.
TEST_F(ReaderBookmarks, AnAppendedBookKeepsItsBookmarksUnderTheProgramsName)
{
    const QString program = writeFile(
        QStringLiteral("Travel Book"), StandaloneBook::bytes(ProgramBytes, DataFileFixture::dataFile("4.0", book())));
    {
        auto window = makeWindow({}, program);
        showStarted(*window);
        focusItem(*window, 1);
        clickToolbarButton(*window, window->tbAddBookmark);
    }
    EXPECT_TRUE(bookmarkFile().contains("[Travel Book]"));
    EXPECT_FALSE(bookmarkFile().contains("untitled.qbe"));
    auto window = makeWindow({}, program);
    // The window has not been shown yet; the list is filled as soon as the window is made.
    EXPECT_EQ(names(*window).last(), QStringLiteral("Chapter"));
}

TEST_F(ReaderBookmarks, The1025thBookmarkIsRefusedWithAMessage)
{
    const QString path = bookFile();
    {
        // Fills the store to its limit directly, in a block so that it is gone before the window
        // reads the file. The leading colons in the save call pick the global name, as inside the
        // test the plain one means the fixture class.
        TzarnRegistry store(
            AppDataSubFolder(QStringLiteral("Zarn eBooks"), true) + QStringLiteral("CustomBookmarks.ini"));
        ::ReaderBookmarks::save(store, QStringLiteral("travel ].qbe"),
            std::vector<TReaderBookmark>(1024, TReaderBookmark { true, 1, QStringLiteral("Mark"), 0 }));
    }
    auto window = shownWindow(path);
    focusItem(*window, 1);
    clickToolbarButton(*window, window->tbAddBookmark);
    EXPECT_EQ(prompts->messages, QStringList { TReaderBookmarkList::TooManyBookmarks });
    // The limit counts the user's bookmarks alone: all 1024 load beside the book's three, and the
    // refused one adds no row.
    EXPECT_EQ(window->vstBookmarks->topLevelItemCount(), 3 + 1024);
}

TEST_F(ReaderBookmarks, WindowSettingsAreRestoredAtTheNextStart)
{
    const QString path = bookFile();
    {
        auto window = makeWindow({ path }, plainProgram());
        window->resize(700, 520);
        window->ThemeColor = 0xC0D1C0;
        window->close();
    }
    // Made without a path, so the book's name at the end can only come from what the first window
    // saved. Size and colour are back before the window is shown.
    auto window = makeWindow({}, plainProgram());
    EXPECT_EQ(window->size(), QSize(700, 520));
    EXPECT_EQ(window->ThemeColor, 0xC0D1C0);
    EXPECT_EQ(window->OpenFilename, path);
}
