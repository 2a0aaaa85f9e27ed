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
#include <QSplitter>
#include <QTreeWidget>

namespace {

class ReaderBookmarks : public ReaderWindowFixture
{
protected:
    static DataFileFixture::Document book()
    {
        DataFileFixture::Document document = SearchBook::document({ { 1, QStringLiteral("Chapter"), { "text" } },
            { 2, QStringLiteral("Folder"), {}, 0 }, { 0, QStringLiteral("Zero"), { "more" } } });
        document.settings = SampleBook::settings("Bookmarked");
        for (const char *name : { "Preface", "Middle", "Folder mark" })
            document.bookmarks.push_back(DataFileFixture::bookmarkRecord(0, 2, name, 0, 0));
        return document;
    }
    QString bookFile(const QString &name = QStringLiteral("travel ].qbe"))
    {
        return writeFile(name, DataFileFixture::dataFile("4.0", book()));
    }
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
};

} // namespace

TEST_F(ReaderBookmarks, UserBookmarksAreKeptPerBookFileAndComeBackAtTheNextOpening)
{
    const QString path = bookFile();
    {
        auto window = makeWindow({ path }, plainProgram());
        focusItem(*window, 1);
        window->command(QStringLiteral("actAddBookmark"))->trigger();
        focusItem(*window, 0);
        window->command(QStringLiteral("actAddBookmark"))->trigger();
        focusItem(*window, 2);
        window->command(QStringLiteral("actAddBookmark"))->trigger(); // a notebook gets none
        EXPECT_EQ(names(*window), (QStringList { "Preface", "Middle", "Folder mark", "Chapter", "Zero" }));
    }
    EXPECT_TRUE(bookmarkFile().contains("[travel ].qbe]"));
    EXPECT_TRUE(bookmarkFile().contains("Bookmarks.Count=2"));

    auto window = makeWindow({ path }, plainProgram());
    EXPECT_EQ(names(*window), (QStringList { "Preface", "Middle", "Folder mark", "Chapter", "Zero" }));
    // Double-clicking a user's bookmark shows its note (note 0 too); the author's mark of a notebook does nothing.
    focusItem(*window, 1);
    window->vstBookmarks->itemDoubleClicked(window->vstBookmarks->topLevelItem(4), 0);
    EXPECT_EQ(window->focusedNode()->item.Id, 0);
    window->vstBookmarks->itemDoubleClicked(window->vstBookmarks->topLevelItem(2), 0);
    EXPECT_EQ(window->focusedNode()->item.Id, 0);

    // Deleting, and renaming to blanks, which keeps the name.
    window->vstBookmarks->setCurrentItem(window->vstBookmarks->topLevelItem(3));
    window->command(QStringLiteral("actDeleteBookmark"))->trigger();
    window->vstBookmarks->topLevelItem(3)->setText(0, QStringLiteral("   "));
    EXPECT_EQ(names(*window), (QStringList { "Preface", "Middle", "Folder mark", "Zero" }));
    window->vstBookmarks->topLevelItem(3)->setText(0, QStringLiteral("Zero point"));
    EXPECT_TRUE(bookmarkFile().contains("Bookmarks.Count=1"));
    EXPECT_TRUE(bookmarkFile().contains("Bookmarks.Name.1=Zero point"));
}

TEST_F(ReaderBookmarks, AnAppendedBookKeepsItsBookmarksUnderTheProgramsName)
{
    const QString program = writeFile(
        QStringLiteral("Travel Book"), StandaloneBook::bytes(ProgramBytes, DataFileFixture::dataFile("4.0", book())));
    {
        auto window = makeWindow({}, program);
        focusItem(*window, 1);
        window->command(QStringLiteral("actAddBookmark"))->trigger();
    }
    EXPECT_TRUE(bookmarkFile().contains("[Travel Book]"));
    EXPECT_FALSE(bookmarkFile().contains("untitled.qbe"));
    auto window = makeWindow({}, program);
    EXPECT_EQ(names(*window).last(), QStringLiteral("Chapter"));
}

TEST_F(ReaderBookmarks, The1025thBookmarkIsRefusedWithAMessage)
{
    const QString path = bookFile();
    {
        TzarnRegistry store(
            AppDataSubFolder(QStringLiteral("Zarn eBooks"), true) + QStringLiteral("CustomBookmarks.ini"));
        ::ReaderBookmarks::save(store, QStringLiteral("travel ].qbe"),
            std::vector<TReaderBookmark>(1024, TReaderBookmark { true, 1, QStringLiteral("Mark"), 0 }));
    }
    auto window = makeWindow({ path }, plainProgram());
    focusItem(*window, 1);
    window->command(QStringLiteral("actAddBookmark"))->trigger();
    EXPECT_EQ(prompts->messages, QStringList { TReaderBookmarkList::TooManyBookmarks });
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
    auto window = makeWindow({}, plainProgram());
    EXPECT_EQ(window->size(), QSize(700, 520));
    EXPECT_EQ(window->ThemeColor, 0xC0D1C0);
    EXPECT_EQ(window->OpenFilename, path);
}
