// A stand-alone eBook made from the reader program runs as a program of its own, one instance per file name.
#include "document/ebooktail.h"
#include "document/outlinedocument.h"
#include "document/passwordscrambler.h"
#include "reader/readerlexicon.h"
#include "support/datafilefixtures.h"
#include "support/filebytes.h"
#include "support/samplebook.h"
#include "support/standalonebook.h"
#include "support/testoutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString readerProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qbreader");
}

void startOffscreen(QProcess &process, const QString &program, const QStringList &arguments,
    const QString &runtimeFolder = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A runtime folder of the test's own keeps the start away from any reader the user runs.
    if (!runtimeFolder.isEmpty())
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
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

// The index written beside a program, read back as the next start of that program would read it.
qint64 indexedWordsBeside(const QString &program)
{
    TReaderLexicon lexicon;
    if (lexicon.LoadOrBuildLexicon(program, false, TOutlineDocument(), {}) != TReaderLexicon::Outcome::Loaded)
        return 0;
    return lexicon.index.wordCount();
}

TEST(StandaloneEBook, BuildLexiconIndexesAnEBookOfEitherTailButThePlainReaderBuildsNothing)
{
    QTemporaryDir folder;
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Without a cover, whose splash would wait for the user before the index is built.
    DataFileFixture::Document document = DataFileFixture::sampleDocument("4.0");
    document.cover.clear();
    const QByteArray bookBytes = DataFileFixture::dataFile("4.0", document);

    for (uint32_t magic : { StandaloneBook::Magic, StandaloneBook::OlderMagic }) {
        SCOPED_TRACE(magic);
        const QString eBook = folder.filePath(QStringLiteral("Garden %1").arg(magic));
        ASSERT_TRUE(StandaloneBook::write(readerProgram(), bookBytes, eBook, magic));
        QProcess reader;
        startOffscreen(reader, eBook, { TReaderLexicon::BuildParameter }, runtime);
        ASSERT_TRUE(reader.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        qint64 words = 0;
        while (words == 0 && waited.elapsed() < 20000 && reader.state() == QProcess::Running) {
            reader.waitForFinished(200);
            words = indexedWordsBeside(eBook);
        }
        // Words of the book appended behind the program: the book was found by its tail and loaded.
        EXPECT_GT(words, 0) << reader.readAllStandardError().toStdString();
        EXPECT_EQ(reader.state(), QProcess::Running);
        reader.terminate();
        EXPECT_TRUE(reader.waitForFinished(10000));
    }

    // The plain reader, with a book named and the same option, writes no index beside itself nor the book.
    const QString plainFolder = folder.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(QDir().mkpath(plainFolder));
    const QString plain = plainFolder + QStringLiteral("/qbreader");
    ASSERT_TRUE(QFile::copy(readerProgram(), plain));
    const QString book = plainFolder + QStringLiteral("/garden.qbe");
    ASSERT_TRUE(writeFileBytes(book, bookBytes));
    QProcess reader;
    startOffscreen(reader, plain, { book, QStringLiteral("-nosplash"), TReaderLexicon::BuildParameter }, runtime);
    ASSERT_TRUE(reader.waitForStarted());
    EXPECT_FALSE(reader.waitForFinished(4000)) << reader.readAllStandardError().toStdString();
    reader.terminate();
    EXPECT_TRUE(reader.waitForFinished(10000));
    EXPECT_EQ(QDir(plainFolder).entryList(QDir::Files, QDir::Name), QStringList({ QStringLiteral("garden.qbe"),
                                                                          QStringLiteral("qbreader") }));
}
