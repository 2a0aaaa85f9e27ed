// A stand-alone eBook made from the reader program runs as a program of its own, one instance per file name.
#include "support/datafilefixtures.h"
#include "support/standalonebook.h"
#include "support/testoutput.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString readerProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qbreader");
}

void startReader(QProcess &process, const QString &program, const QStringList &arguments)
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
    startReader(first, book, {});
    ASSERT_TRUE(first.waitForStarted());
    // Still running once it has had time to load its book and show its window.
    EXPECT_FALSE(first.waitForFinished(3000)) << first.readAllStandardError().toStdString();

    QProcess second;
    startReader(second, book, { QStringLiteral("-goto"), QStringLiteral("Notebook 2") });
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    EXPECT_TRUE(first.waitForFinished(10000));
}
