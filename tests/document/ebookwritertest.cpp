// The eBook writer's file names and its whole-or-nothing writing.
#include "document/ebookwriter.h"
#include "support/filebytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Only the last suffix is removed, so "a.b.qbx" keeps its inner dot, and a slash at the end of the
// folder isn't doubled.
TEST(EBookWriter, TargetsLieInTheFolderUnderTheDocumentsName)
{
    EXPECT_EQ(TEBookWriter::StandaloneFileName(QStringLiteral("/pub"), QStringLiteral("/docs/My Notes.qbx")),
        QStringLiteral("/pub/My Notes"));
    EXPECT_EQ(TEBookWriter::PublicationFileName(QStringLiteral("/pub/"), QStringLiteral("/docs/a.b.qbx")),
        QStringLiteral("/pub/a.b.qbe"));
}

TEST(EBookWriter, WritesProgramBookAndTailAndKeepsTheOldFileWhenTheBookIsMissing)
{
    QTemporaryDir folder;
    const QString reader = folder.filePath(QStringLiteral("qbreader"));
    const QString book = folder.filePath(QStringLiteral("book.qbx"));
    const QString target = folder.filePath(QStringLiteral("book"));
    ASSERT_TRUE(writeFileBytes(reader, QByteArray(300, 'R')));
    ASSERT_TRUE(writeFileBytes(book, QByteArray("BOOK")));
    ASSERT_FALSE(TEBookWriter::writeStandalone(reader, book, target).has_value());
    // The tail begins with the length of the program, 300 = 0x012C, which is also where the book
    // starts. In all that makes 300 + 4 + 8 = 312 bytes.
    EXPECT_EQ(readFileBytes(target), QByteArray(300, 'R') + "BOOK" + QByteArray("\x2C\x01\x00\x00\x2E\x22\x6B\x3D", 8));

    const std::optional<QString> error
        = TEBookWriter::writeStandalone(reader, folder.filePath(QStringLiteral("gone.qbx")), target);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QStringLiteral("gone.qbx")));
    EXPECT_EQ(readFileBytes(target).size(), 312);
    // The reader, the book and the target are the three files. Hidden ones are counted too, so a
    // leftover working file would show after the failed attempt.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}
