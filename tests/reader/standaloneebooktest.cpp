// A stand-alone eBook made from the reader program runs as a program of its own, one instance per file name.
#include "document/ebooktail.h"
#include "document/passwordscrambler.h"
#include "support/datafilefixtures.h"
#include "support/filebytes.h"
#include "support/samplebook.h"
#include "support/standalonebook.h"
#include "support/testoutput.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString readerProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qbreader");
}

void startOffscreen(QProcess &process, const QString &program, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
}

} // namespace

TEST(StandaloneEBook, StartsWithItsBookAndTakesASecondStartsArguments)
{
    QTemporaryDir folder;
    // A name of its own, so that no other reader running on this machine counts as its first instance.
    const QString book = folder.filePath(QStringLiteral("Test Book %1").arg(QCoreApplication::applicationPid()));
    const QByteArray bookBytes = DataFileFixture::dataFile("4.0", DataFileFixture::sampleDocument("4.0"));
    ASSERT_TRUE(StandaloneBook::write(readerProgram(), bookBytes, book));
    // Kept for review: start it to look at the reader with a book.
    StandaloneBook::write(readerProgram(), bookBytes, testOutputPath(QStringLiteral("Sample eBook")));

    QProcess first;
    startOffscreen(first, book, {});
    ASSERT_TRUE(first.waitForStarted());
    // Still running once it has had time to load its book and show its window.
    EXPECT_FALSE(first.waitForFinished(3000)) << first.readAllStandardError().toStdString();

    QProcess second;
    startOffscreen(second, book, { QStringLiteral("-goto"), QStringLiteral("Notebook 2") });
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    EXPECT_TRUE(first.waitForFinished(10000));
}

TEST(StandaloneEBook, PublishedFromTheSampleBookItStaysUnderFiveMegabytes)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Travel Journal.qbx"));
    ASSERT_TRUE(writeFileBytes(
        file, DataFileFixture::dataFile("4.0", SampleBook::travelJournal(ScramblePassword(QByteArray("secret"))))));
    const QString eBook = folder.filePath(QStringLiteral("Travel Journal"));
    QProcess publish;
    startOffscreen(
        publish, QStringLiteral(QB_QBXEXPORT), { file, QStringLiteral("--publish"), QStringLiteral("exe"), eBook });
    ASSERT_TRUE(publish.waitForFinished(60000));
    ASSERT_EQ(publish.exitCode(), 0) << publish.readAllStandardError().toStdString();
    EXPECT_TRUE(TEBookTail::fileHasMagic(eBook));
    // The reader inside carries no debug information.
    const qint64 size = QFileInfo(eBook).size();
    EXPECT_GT(size, QFileInfo(file).size());
    EXPECT_LT(size, 5 * 1024 * 1024);
    RecordProperty("SampleEBookBytes", QString::number(size).toStdString());
}
