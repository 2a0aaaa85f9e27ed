// The icon library's database in a temporary program folder: the seed folders, folder and icon commands, refused
// moves and deletes, damaged icons, a foreign file, and the grid's layout.
#include "dialogs/iconlib/iconlibraryfile.h"
#include "dialogs/iconlib/icongridlayout.h"
#include "platform/graphics/icowriter.h"
#include "platform/programfolder/programfolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Bytes of the file at the path. A file that cannot be opened gives an empty array, just as an
// empty file does, so comparing the result with known, non-empty contents also fails when the file
// has gone.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A 16 by 16 icon file filled with one colour, for tests that tell icons apart by their bytes. The
// result of the writer is dereferenced unchecked, so the write has to succeed here.
QByteArray iconFile(QRgb colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    return *IcoWriter::write({ image });
}

class IconLibraryFileTest : public ::testing::Test
{
protected:
    // Both folders lie inside the temporary one, so nothing reaches a real user's library. The
    // library itself stays closed: a test calls OpenLibrary on the path when its starting file is
    // ready.
    IconLibraryFileTest()
        : folder(dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("user")))
        , path(*folder.writePath(TIconLibraryFile::RelativePath))
    {
    }

    // The names come in the order childFolders gives, so comparing the list checks the order of
    // the folders as well as their names.
    QStringList namesUnder(int32_t parentId) const
    {
        QStringList names;
        for (const TIconFolder &child : library.childFolders(parentId))
            names << child.Name;
        return names;
    }

    // The order of these members matters. The constructor builds folder from dir and path from
    // folder, and members are initialised as declared. They go in reverse, so the library is
    // destroyed before the temporary folder is removed from the disk.
    QTemporaryDir dir;
    ProgramFolder folder;
    QString path;
    TIconLibraryFile library;
};

} // namespace

TEST_F(IconLibraryFileTest, ANewLibraryGetsTheTwoSeedFoldersOnce)
{
    ASSERT_EQ(library.OpenLibrary(path), TIconLibraryFile::OpenResult::Opened);
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Icons/IconLibrary.lum")));
    const int32_t root = library.rootId();
    ASSERT_GT(root, 0);
    const TIconFolder rootFolder = *library.folder(root);
    EXPECT_EQ(rootFolder.Name, QStringLiteral("Icon Library"));
    EXPECT_EQ(rootFolder.FolderType, 1000);
    EXPECT_EQ(rootFolder.ParentId, 0);
    EXPECT_EQ(rootFolder.ImageIndex, 185);
    // The two seed folders are the root itself and one folder below it, which is why one child is
    // expected here and not two.
    const std::vector<TIconFolder> seeds = library.childFolders(root);
    ASSERT_EQ(seeds.size(), 1u);
    EXPECT_EQ(seeds[0].Name, QStringLiteral("New Folder"));
    EXPECT_EQ(seeds[0].FolderType, 1001);
    EXPECT_EQ(seeds[0].Order, 0);
    // Closing and opening the same file again takes the path of an existing library. The counts
    // below stay at one root and one child, so the seeds are not added a second time.
    library.close();
    ASSERT_EQ(library.OpenLibrary(path), TIconLibraryFile::OpenResult::Opened);
    // The root's parent is 0, so asking for the children of 0 counts the roots.
    EXPECT_EQ(library.childFolders(0).size(), 1u);
    EXPECT_EQ(library.childFolders(root).size(), 1u);
}

TEST_F(IconLibraryFileTest, FoldersAreAddedRenamedOrderedMovedAndDeletedWithTheirNamesInUnicode)
{
    ASSERT_EQ(library.OpenLibrary(path), TIconLibraryFile::OpenResult::Opened);
    const int32_t root = library.rootId();
    const int32_t seed = library.childFolders(root)[0].Id;
    // The name mixes letters outside Latin-1, both kinds of quotes and a piece of SQL. It must
    // come back unchanged and leave the IconFolders table standing, which would fail if the name
    // were pasted into the statement's text.
    const QString unicodeName = QStringLiteral("Значки ★ 'quoted\"; DROP TABLE \"IconFolders\"; --");
    // The new folder gets order 0, the same as the seed folder's, so the next check also settles
    // the tie: the older folder comes first.
    const int32_t added = *library.AddFolder(root, TIconLibraryFile::FolderType, 0.0, 185, unicodeName);
    EXPECT_EQ(namesUnder(root), (QStringList { QStringLiteral("New Folder"), unicodeName }));
    EXPECT_TRUE(library.renameFolder(added, QStringLiteral("Ärger")));
    // With orders 1 and 2 the added folder now sorts before the seed, the reverse of the list
    // above.
    EXPECT_TRUE(library.setFolderOrder(added, 1));
    EXPECT_TRUE(library.setFolderOrder(seed, 2));
    EXPECT_EQ(namesUnder(root), (QStringList { QStringLiteral("Ärger"), QStringLiteral("New Folder") }));

    const int32_t child = *library.AddFolder(seed, TIconLibraryFile::FolderType, 0.0, 185, QStringLiteral("Child"));
    // A folder cannot move onto itself or below itself, nor the root anywhere.
    EXPECT_FALSE(library.canMoveFolder(seed, child));
    EXPECT_FALSE(library.canMoveFolder(seed, seed));
    EXPECT_FALSE(library.canMoveFolder(root, added));
    EXPECT_TRUE(library.canMoveFolder(child, added));
    // The question and the move are separate calls: canMoveFolder gives the answer,
    // setFolderParent changes the parent.
    EXPECT_TRUE(library.setFolderParent(child, added));
    EXPECT_EQ(namesUnder(added), QStringList { QStringLiteral("Child") });

    // A folder holding folders stays; an empty one goes, and its icons stay behind.
    const int32_t icon = *library.addIcon(child, iconFile(qRgb(255, 0, 0)));
    EXPECT_FALSE(library.deleteFolder(added));
    EXPECT_TRUE(library.deleteFolder(child));
    EXPECT_TRUE(library.icon(icon).has_value());
    // The same call was refused two steps earlier. Now that child is gone, added holds no folders
    // and can be deleted.
    EXPECT_TRUE(library.deleteFolder(added));
    EXPECT_EQ(namesUnder(root), QStringList { QStringLiteral("New Folder") });
}

TEST_F(IconLibraryFileTest, IconsAreAddedReplacedAndDeletedAndEveryRowKeepsItsCell)
{
    ASSERT_EQ(library.OpenLibrary(path), TIconLibraryFile::OpenResult::Opened);
    const int32_t seed = library.childFolders(library.rootId())[0].Id;
    const QByteArray red = iconFile(qRgb(255, 0, 0));
    const int32_t first = *library.addIcon(seed, red);
    // Neither the damaged bytes nor the empty ones below are refused: each gets a row and an id of
    // its own.
    const int32_t damaged = *library.addIcon(seed, QByteArray("not an icon"));
    const int32_t empty = *library.addIcon(seed, QByteArray());
    const int32_t last = *library.addIcon(seed, iconFile(qRgb(0, 0, 255)));
    // The four rows come back in the order they were added, with the unreadable ones in their
    // places. Dropping those would shift the last icon from the fourth cell to the second.
    const std::vector<TIconRecord> icons = library.icons(seed);
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_EQ(icons[0], (TIconRecord { first, seed, red }));
    EXPECT_EQ(icons[1].Id, damaged);
    EXPECT_EQ(icons[2].Id, empty);
    EXPECT_EQ(icons[3].Id, last);
    EXPECT_TRUE(library.setNumOfItems(seed, 4));
    EXPECT_EQ(library.folder(seed)->NumOfItems, 4);

    const QByteArray green = iconFile(qRgb(0, 255, 0));
    // Replacing keeps the id and changes the bytes, so the damaged row becomes a good icon in the
    // same place.
    EXPECT_TRUE(library.replaceIcon(damaged, seed, green));
    EXPECT_EQ(library.icon(damaged)->DocumentBody, green);
    EXPECT_TRUE(library.deleteIcon(empty));
    // Once the row is gone, deleting or replacing by its id reports failure. The count of three
    // below shows that the refused replace did not put the row back.
    EXPECT_FALSE(library.deleteIcon(empty));
    EXPECT_FALSE(library.replaceIcon(empty, seed, green));
    EXPECT_EQ(library.icons(seed).size(), 3u);
}

TEST_F(IconLibraryFileTest, AForeignFileIsLeftUnchanged)
{
    // QFile does not create missing folders, so the path's folder must exist before the foreign
    // file can be written there.
    QDir().mkpath(QFileInfo(path).path());
    const std::pair<const char *, QByteArray> cases[] = {
        { "not a database", QByteArray("GIF89a and more bytes than a header").repeated(40) },
    };
    for (const auto &[name, bytes] : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // The contents are 1400 bytes, far past SQLite's header of 100, so the file is not refused
        // just for being short. A refusal must leave the library closed and the bytes as they
        // were.
        EXPECT_EQ(library.OpenLibrary(path), TIconLibraryFile::OpenResult::Foreign) << name;
        EXPECT_FALSE(library.isOpen());
        EXPECT_EQ(fileBytes(path), bytes) << name;
    }
}

// A file can be a sound SQLite database and still be foreign, because its tables are another
// program's. A file of no bytes is different: SQLite takes it for an empty database, and the
// library fills it with its seeds.
TEST_F(IconLibraryFileTest, AnotherProgramsDatabaseIsForeignAndAnEmptyFileBecomesALibrary)
{
    QDir().mkpath(QFileInfo(path).path());
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE contacts (name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    // The other connection is closed before the bytes are read, so they are the finished file and
    // the library meets no open handle.
    sqlite3_close(other);
    const QByteArray before = fileBytes(path);
    EXPECT_EQ(library.OpenLibrary(path), TIconLibraryFile::OpenResult::Foreign);
    EXPECT_EQ(fileBytes(path), before);

    QFile::remove(path);
    // Opening for writing creates the file with no bytes, and the temporary QFile closes it at the
    // end of the statement, before the library opens it.
    QFile(path).open(QIODevice::WriteOnly);
    ASSERT_EQ(library.OpenLibrary(path), TIconLibraryFile::OpenResult::Opened);
    EXPECT_GT(library.rootId(), 0);
}

TEST(IconGridLayout, ColumnsRowsAndTheLastColumnFollowTheWidthAndTheIconCount)
{
    struct LayoutCase
    {
        int icons, width, scrollBar;
        TIconGridLayout expected;
    };
    // The expected values are columns, rows and the last column's width. The numbers fit columns
    // 22 wide: a width of 300 less the scroll bar's 17 leaves 283, so 12 columns give the last one
    // 283 - 11 * 22 = 41, and 4 columns give it 283 - 3 * 22 = 217. Even without icons, or with
    // just 12 left, there is one column and one row.
    const LayoutCase cases[] = {
        { 30, 300, 17, { 12, 3, 41 } }, { 3, 300, 17, { 4, 1, 217 } }, { 0, 300, 17, { 1, 1, 283 } },
        { 30, 29, 17, { 1, 1, 12 } }, { 12, 300, 17, { 13, 2, 19 } }, // one past the icon count, as with 3 icons
    };
    for (const LayoutCase &test : cases)
        EXPECT_EQ(TIconGridLayout::of(test.icons, test.width, test.scrollBar), test.expected)
            << test.icons << " icons, width " << test.width;
    // Column 5 of row 2 in a grid of 12 columns is 2 * 12 + 5 = 29, counting from 0.
    EXPECT_EQ((TIconGridLayout { 12, 3, 41 }).cellIndex(5, 2), 29);
}
