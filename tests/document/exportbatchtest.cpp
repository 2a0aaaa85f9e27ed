// The files of one export: each in place whole once written, a file it cannot write named with the reason, nothing
// part-written left behind, and the one sync at the end.
#include "document/exportbatch.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Runs TExportBatch against a real temporary folder. Each write answers at once, with nullopt or
// with a message for that one file, and finish ends the batch with an answer of its own. The tests
// then judge the folder by reading it back, its contents, permissions and listing, so a stray
// temporary file counts as a failure too.
TEST(ExportBatch, WritesNewFilesAndReplacesOldOnesKeepingTheirPermissions)
{
    QTemporaryDir folder;
    const QString fresh = folder.filePath(QStringLiteral("Alpha.html"));
    const QString older = folder.filePath(QStringLiteral("Beta.html"));
    ASSERT_TRUE(writeFileBytes(older, "an earlier export"));
    const QFile::Permissions readOnlyForOthers = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther;
    // Read for others but not for the group is a mix that a newly created file would hardly get by
    // default, so it shows whether the old permissions were carried over.
    ASSERT_TRUE(QFile::setPermissions(older, readOnlyForOthers));

    TExportBatch files;
    EXPECT_EQ(files.write(fresh, "<p>Alpha</p>"), std::nullopt);
    EXPECT_EQ(files.write(older, "<p>Beta</p>"), std::nullopt);
    EXPECT_EQ(files.finish(), std::nullopt);
    EXPECT_EQ(readFileBytes(fresh), QByteArray("<p>Alpha</p>"));
    EXPECT_EQ(readFileBytes(older), QByteArray("<p>Beta</p>"));
    // QFile::permissions also reports the User flags for whoever runs the test. The mask drops
    // those and leaves the nine flags that can be compared with what was set.
    const QFile::Permissions ownerGroupOther = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(older) & ownerGroupOther, readOnlyForOthers);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2) << "no file is left beside them";
}

TEST(ExportBatch, AFileThatCannotBeWrittenIsNamedWithWhyAndTheOldOneKept)
{
    QTemporaryDir folder;
    const QString blocked = folder.filePath(QStringLiteral("Blocked.html"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    const QString older = folder.filePath(QStringLiteral("Beta.txt"));
    ASSERT_TRUE(writeFileBytes(older, "an earlier export"));
    const struct
    {
        const char *what;
        QString fileName;
        rlim_t diskRoom; // 0: no limit
        const char *why;
    } cases[] = {
        { "a folder stands at the file's name", blocked, 0, "Is a directory" },
        { "the disk fills up", older, 4, "File too large" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<QString> told;
        TExportBatch files;
        {
            // The limit sits in an optional because the folder case needs none, and in a block of
            // its own so that it is gone before finish and the reads below.
            std::optional<FileSizeLimit> full;
            if (c.diskRoom)
                full.emplace(c.diskRoom);
            // 64 bytes against a limit of 4, so in the second case the write fails on size and not
            // on opening.
            told = files.write(c.fileName, QByteArray(64, 'x'));
        }
        ASSERT_TRUE(told.has_value());
        EXPECT_TRUE(
            told->startsWith(QStringLiteral("The file could not be written: ") + QDir::toNativeSeparators(c.fileName)))
            << told->toStdString();
        EXPECT_TRUE(told->contains(QString::fromLatin1(c.why))) << told->toStdString();
        EXPECT_EQ(files.finish(), std::nullopt) << "nothing was written to sync";
    }
    EXPECT_EQ(readFileBytes(older), QByteArray("an earlier export"));
    // QDir::Files leaves out the folder Blocked.html, so Beta.txt is the one name expected.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { QStringLiteral("Beta.txt") })
        << "no part-written file is left";
}
