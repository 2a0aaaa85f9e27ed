// The reader's INI store, the user's bookmarks in "CustomBookmarks.ini" and the window settings.
#include "reader/readerbookmarks.h"
#include "reader/readersettings.h"
#include "reader/zarnregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the INI store, the saved bookmarks and the window settings against real files in a
// temporary folder that each test gets anew. Most tests write through one store in an inner scope,
// let it be destroyed, and then look at the raw file text or read the values back through a fresh
// store. The small builders make bookmark rows that compare equal to what a load returns.
class ReaderStore : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    QString bookmarksFile() const { return folder.filePath(ReaderBookmarks::FileName); }
    QByteArray fileText(const QString &path) const
    {
        // A file that can't be opened gives empty text, so a check that something is absent proves
        // little unless another check finds text that is there.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The false in front marks a bookmark that isn't the user's; saving leaves such rows out.
TReaderBookmark author(const char *name)
{
    return { false, 1, QString::fromLatin1(name), 0 };
}

// The arguments come in another order than the fields: the name first here, but third in the row.
TReaderBookmark user(const char *name, int32_t id, int32_t scroll)
{
    return { true, id, QString::fromLatin1(name), scroll };
}

} // namespace

TEST_F(ReaderStore, QuotesAreSpelledOutInTheFileAndReadBackUnchanged)
{
    // The name ends in a space, so this also shows that reading doesn't trim it.
    const QString name = QStringLiteral("\"Quoted\" and 'single' ");
    {
        TzarnRegistry store(bookmarksFile());
        ASSERT_TRUE(store.OpenKey(QStringLiteral("book.qbe"), true));
        store.WriteString(QStringLiteral("Name"), name);
    }
    EXPECT_TRUE(fileText(bookmarksFile()).contains("|~quote~|Quoted|~quote~| and |~squote~|single|~squote~|"));
    TzarnRegistry again(bookmarksFile());
    // The section and the value are asked for in another case than they were written in, so
    // finding them must not depend on case.
    ASSERT_TRUE(again.OpenKey(QStringLiteral("BOOK.QBE"), false));
    EXPECT_EQ(again.ReadString(QStringLiteral("name")), name);
}

TEST_F(ReaderStore, WithoutItsFolderTheStoreReadsDefaultsAndWritesNothing)
{
    // The folder "gone" is never made. Opening fails even though creating the section is asked
    // for, and the 5 written next is dropped, so it reads as 0.
    const QString missing = folder.filePath(QStringLiteral("gone/settings.ini"));
    {
        TzarnRegistry store(missing);
        EXPECT_FALSE(store.OpenKey(QStringLiteral("Main"), true));
        store.WriteInteger(QStringLiteral("Top"), 5);
        EXPECT_EQ(store.ReadInteger(QStringLiteral("Top")), 0);
        EXPECT_FALSE(store.ValueExists(QStringLiteral("Top")));
    }
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(ReaderStore, OnlyTheUsersBookmarksAreWrittenAndCounted)
{
    // The book's own rows stand between the user's, so the numbers in the file must count user
    // rows alone: "Chapter" is the second of five rows but entry 1, and "Maps", the fourth, is
    // entry 2. "Maps" has id 0 and scroll 0, which must come back like other values.
    const std::vector<TReaderBookmark> rows
        = { author("Preface"), user("Chapter \"One\"", 12, 340), author("Index"), user("Maps", 0, 0), author("End") };
    {
        TzarnRegistry store(bookmarksFile());
        ReaderBookmarks::save(store, QStringLiteral("Travel [old].qbe"), rows);
    }
    const QByteArray text = fileText(bookmarksFile());
    EXPECT_TRUE(text.contains("Bookmarks.Count=2"));
    EXPECT_TRUE(text.contains("Bookmarks.NoteId.1=12"));
    EXPECT_TRUE(text.contains("Bookmarks.LastTopRow.1=340"));
    EXPECT_FALSE(text.contains("Preface"));

    TzarnRegistry store(bookmarksFile());
    EXPECT_EQ(ReaderBookmarks::load(store, QStringLiteral("Travel [old].qbe")),
        (std::vector<TReaderBookmark> { user("Chapter \"One\"", 12, 340), user("Maps", 0, 0) }))
        << "a section named with \"]\" is found again";
    // A book that has no section gives an empty list.
    EXPECT_TRUE(ReaderBookmarks::load(store, QStringLiteral("Other.qbe")).empty());
}

TEST_F(ReaderStore, TheCountDecidesWhichEntriesAreRead)
{
    {
        TzarnRegistry store(bookmarksFile());
        ReaderBookmarks::save(store, QStringLiteral("b"), { user("First", 1, 0), user("Second", 2, 0) });
        // The shorter list overwrites entry 1 with "Second" and sets the count to 1. Entry 2 of
        // the first save stays in the file, so a reader that went by the names instead of the
        // count would show "Second" twice.
        ReaderBookmarks::save(store, QStringLiteral("b"), { user("Second", 2, 0) }); // the first was deleted
    }
    TzarnRegistry store(bookmarksFile());
    EXPECT_EQ(
        ReaderBookmarks::load(store, QStringLiteral("b")), (std::vector<TReaderBookmark> { user("Second", 2, 0) }));
    ASSERT_TRUE(store.OpenKey(QStringLiteral("b"), false));
    EXPECT_EQ(store.ReadString(QStringLiteral("Bookmarks.Name.2")), QStringLiteral("Second")) << "left, but unread";

    // A count past 1024 reads 1024 entries; missing names are skipped, missing values keep their defaults.
    store.WriteInteger(QStringLiteral("Bookmarks.Count"), 5000);
    // One name more than the limit is written, so reading entry 1025 would show in the size.
    for (int i = 1; i <= 1025; ++i)
        store.WriteString(QStringLiteral("Bookmarks.Name.%1").arg(i), QStringLiteral("n%1").arg(i));
    store.WriteString(QStringLiteral("Bookmarks.Name.3"), QString(100, u'x'));
    const std::vector<TReaderBookmark> loaded = ReaderBookmarks::load(store, QStringLiteral("b"));
    ASSERT_EQ(loaded.size(), 1024u);
    // Index 2 is entry 3, whose 100 characters come back as NameRoom characters.
    EXPECT_EQ(loaded[2].name.size(), ReaderBookmarks::NameRoom);
    // Entries 1 and 2 still have note ids from the saves above; entry 3 is the first that never
    // had one and so shows the default of -1.
    EXPECT_EQ(loaded[2].itemId, -1);
}

TEST_F(ReaderStore, WindowSettingsKeepOnlyWhatTheFileHas)
{
    const QString file = folder.filePath(QStringLiteral("Zoo.ini"));
    TReaderSettings normal;
    normal.maximized = false;
    // The four numbers differ, so a value stored under another one's name would be noticed.
    normal.top = 10, normal.left = 20, normal.width = 700, normal.height = 500;
    normal.navigatorShrunken = true;
    normal.navigatorWidth = 230;
    normal.openFilterIndex = 2;
    normal.openFilename = QStringLiteral("/books/zoo.qbe");
    normal.themeColor = 0xC0D1C0;
    {
        TzarnRegistry store(file);
        normal.save(store);
    }
    TzarnRegistry store(file);
    const TReaderSettings read = TReaderSettings::load(store);
    EXPECT_EQ(read.maximized, false);
    EXPECT_EQ(read.left, 20);
    EXPECT_EQ(read.height, 500);
    EXPECT_EQ(read.navigatorShrunken, true);
    EXPECT_EQ(read.navigatorWidth, 230);
    EXPECT_EQ(read.openFilterIndex, 2);
    EXPECT_EQ(read.openFilename, QStringLiteral("/books/zoo.qbe"));
    EXPECT_EQ(read.themeColor, 0xC0D1C0);

    TReaderSettings maximized;
    maximized.maximized = true;
    const QString other = folder.filePath(QStringLiteral("Max.ini"));
    {
        TzarnRegistry maxStore(other);
        maximized.save(maxStore);
    }
    TzarnRegistry maxStore(other);
    const TReaderSettings readMax = TReaderSettings::load(maxStore);
    EXPECT_EQ(readMax.maximized, true);
    EXPECT_FALSE(readMax.top) << "a maximised window writes no bounds";
    // A file without a theme colour would give nullopt here. The first store is read again after
    // the second file was used, and must still find its own colour.
    EXPECT_FALSE(TReaderSettings::load(store).themeColor == std::nullopt);
}
