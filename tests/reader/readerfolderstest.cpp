// The reader's program name and its folders.
#include "reader/readerfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Checks that a program's name loses only an exe ending, in either case, and that folder paths end
// with a slash or are empty when there is no such folder.
TEST(ReaderFolders, TheProgramNameKeepsTheDotsOfAnEBooksName)
{
    const struct
    {
        const char *file;
        const char *name;
    } cases[] = {
        { "qbreader", "qbreader" },
        { "My Book", "My Book" },
        { "Notes 1.5 Edition", "Notes 1.5 Edition" },
        { "My Book.exe", "My Book" },
        { "QBREADER.EXE", "QBREADER" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProgramNameOf(QString::fromUtf8(c.file)), QString::fromUtf8(c.name)) << c.file;
}

TEST(ReaderFolders, SpecialFoldersEndWithASlashOrAreEmpty)
{
    EXPECT_EQ(SpecialFolderPath(5), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + '/');
    EXPECT_TRUE(SpecialFolderPath(19).endsWith('/'));
    // These indexes, and the invalid -1, have no folder, so a caller has to test for an empty
    // result before adding a file name to it.
    for (int index : { 1, 2, 3, 7, 8, 9, 11, 12, 13, 14, 17, 18, 20, 21, -1 })
        EXPECT_TRUE(SpecialFolderPath(index).isEmpty()) << index;
}

TEST(ReaderFolders, AppDataSubFolderIsMadeOnlyWhenAsked)
{
    const QString name = QStringLiteral("Zarn/eBook Reader test");
    // Clears what an earlier run left, or the first lookup would find the folder; only the call
    // with true makes it.
    QDir(SpecialFolderPath(5) + name).removeRecursively();
    EXPECT_TRUE(AppDataSubFolder(name, false).isEmpty());
    const QString made = AppDataSubFolder(name, true);
    EXPECT_EQ(made, SpecialFolderPath(5) + name + '/');
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(AppDataSubFolder(name, false), made);
}
