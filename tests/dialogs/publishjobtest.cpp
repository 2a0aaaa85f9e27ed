// Publishing: the stand-alone eBook's bytes, the publication file, and every way it stops.
#include "dialogs/publishjob.h"
#include "support/filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The members are initialised in the order they are declared, so root must stay first: the paths
// below are built from it. The reader is the one file written in advance; the document appears
// when a job saves it, and the out folder is left for the job to create.
struct PublishFolder
{
    QTemporaryDir root;
    QString reader = root.filePath(QStringLiteral("qbreader"));
    QString document = root.filePath(QStringLiteral("Notes.qbx"));
    QString out = root.filePath(QStringLiteral("out"));

    PublishFolder() { writeFileBytes(reader, QByteArray("READER-PROGRAM")); }

    // A job that succeeds as it stands; tests change single fields to get other cases. Its save
    // callback writes through this object, which must therefore outlive the job.
    TPublishJob job(bool standalone, const QByteArray &saved = QByteArray("SAVED-BOOK"))
    {
        TPublishJob result;
        result.folder = out;
        result.defaultFolder = root.filePath(QStringLiteral("Data/Publications"));
        result.standalone = standalone;
        result.readerProgram = reader;
        result.documentFileName = document;
        result.saveDocument = [this, saved] { return writeFileBytes(document, saved); };
        return result;
    }
};

} // namespace

TEST(PublishJob, AStandaloneEBookIsTheReaderTheSavedFileAndTheTail)
{
    PublishFolder folder;
    const TPublishOutcome outcome = folder.job(true).run();
    ASSERT_TRUE(outcome.complete) << outcome.reason.value_or(QString()).toStdString();
    EXPECT_EQ(outcome.status, QStringLiteral("Publishing Complete"));
    EXPECT_EQ(outcome.kindText, QStringLiteral("Stand-alone publication"));
    EXPECT_EQ(outcome.target, folder.out + QStringLiteral("/Notes"));
    // 14 bytes of reader, 10 of saved book and a tail of 8 make 32. The tail begins with 14 as a
    // little-endian number, the reader's length and so the offset where the book starts. The
    // length is passed because the data holds zero bytes.
    EXPECT_EQ(
        readFileBytes(outcome.target), QByteArray("READER-PROGRAMSAVED-BOOK\x0E\x00\x00\x00\x2E\x22\x6B\x3D", 32));
    // The mask leaves out the digit for the current user, which depends on who runs the test. What
    // remains is full access for the owner, and reading and running for the group and others.
    EXPECT_EQ(QFileInfo(outcome.target).permissions() & 0x7077, QFileDevice::Permissions(0x7055));
    EXPECT_EQ(outcome.sizeText, QStringLiteral("32 bytes"));
}

TEST(PublishJob, APublicationFileEqualsTheSavedFile)
{
    PublishFolder folder;
    TPublishJob job = folder.job(false);
    // With no folder given, the job must fall back to the default one, which does not exist yet.
    job.folder.clear();
    const TPublishOutcome outcome = job.run();
    ASSERT_TRUE(outcome.complete);
    EXPECT_EQ(outcome.folder, job.defaultFolder);
    EXPECT_EQ(outcome.target, job.defaultFolder + QStringLiteral("/Notes.qbe"));
    EXPECT_EQ(outcome.kindText, QStringLiteral("Quillbox Publication File"));
    // The publication file carries neither reader nor tail, and takes its own extension where the
    // stand-alone eBook has none here.
    EXPECT_EQ(readFileBytes(outcome.target), QByteArray("SAVED-BOOK"));
}

TEST(PublishJob, EveryFailureStopsWithItsReasonAndKeepsTheEarlierEBook)
{
    PublishFolder folder;
    ASSERT_TRUE(folder.job(true).run().complete);
    const QString earlier = folder.out + QStringLiteral("/Notes");
    // Remembered to show that no failed run touches the eBook published before it.
    const QByteArray earlierBytes = readFileBytes(earlier);

    const struct
    {
        const char *name;
        std::function<void(TPublishJob &)> spoil;
        const char *reasonPart;
    } cases[] = {
        { "missing reader", [&](TPublishJob &job) { job.readerProgram = folder.root.filePath("gone"); }, "gone" },
        { "failed save", [](TPublishJob &job) { job.saveDocument = [] { return false; }; }, "not saved" },
        { "unwritable folder",
            [&](TPublishJob &job) {
                writeFileBytes(folder.root.filePath("plain-file"), "x");
                // A folder cannot be created below a plain file, so this fails whatever rights the
                // user running the test has.
                job.folder = folder.root.filePath("plain-file/sub");
            },
            "plain-file" },
        { "target taken by a folder",
            [&](TPublishJob &job) {
                // The target takes the document's name without its extension, here "Blocked", and
                // a folder of that name is already in its place.
                QDir(folder.out).mkdir("Blocked");
                job.documentFileName = folder.root.filePath("Blocked.qbx");
                job.saveDocument = [&folder] { return writeFileBytes(folder.root.filePath("Blocked.qbx"), "B"); };
            },
            "Blocked" },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The book differs from the first one published, so an overwritten eBook would show in the
        // comparison of bytes.
        TPublishJob job = folder.job(true, QByteArray("NEWER-BOOK"));
        testCase.spoil(job);
        const TPublishOutcome outcome = job.run();
        EXPECT_FALSE(outcome.complete);
        EXPECT_EQ(outcome.status, QStringLiteral("Publishing Stopped"));
        ASSERT_TRUE(outcome.reason.has_value());
        EXPECT_TRUE(outcome.reason->contains(QString::fromLatin1(testCase.reasonPart)))
            << outcome.reason->toStdString();
        EXPECT_EQ(readFileBytes(earlier), earlierBytes);
    }
    // Hidden files are listed too, so that a leftover partial file would be noticed. The folder
    // "Blocked" does not count, as only files are asked for.
    EXPECT_EQ(QDir(folder.out).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("Notes") });
}
