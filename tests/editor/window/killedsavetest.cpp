// A save stopped part way, as a crash or a power cut stops it: a program saving a large file with Ctrl+S after every
// typed key is killed at a random moment, again and again; after every kill the data file and its backup both read
// whole, the backup one save behind the file or level with it.
#include "document/datafilereader.h"
#include "document/documenttesthost.h"
#include "editor/search/notetextcache.h"
#include "editortesthelpers.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <cstdio>

namespace {

// Set for the saving program: the file it opens and saves until it is killed.
const char *const SavedFileVariable = "QB_TEST_KILLED_SAVE_FILE";
const QString SavingTest = QStringLiteral("KilledSave.DISABLED_SavesAfterEveryTypedKeyUntilKilled");
constexpr int Rounds = 12;
// The kill comes this long after the first save at most: a save of the file takes some tens of milliseconds.
constexpr int LatestKillMs = 300;

// everyKind with a note of some megabytes that the editor keeps as it was read, so that a save takes a while and
// reads the unchanged notes from the file's private copy.
DataFileFixture::Document largeDocument()
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    auto bulk = EditorFixture::item(1, 8, "Bulk", 2, 16);
    bulk.content = "-8 1 3\r\n" + QByteArray("bulk of a note in a form we do not read ").repeated(100000);
    file.items.insert(file.items.begin() + 3, bulk);
    return file;
}

// How many keys the saving program had typed into "Beta" when the file was written; -1 when the file does not
// read whole.
int typedKeysIn(const QString &fileName)
{
    TestHost host;
    TOutlineDocument document;
    if (!LoadDataFile(fileName, host, document).ok)
        return -1;
    int typed = -1;
    document.root().forEachDescendant([&typed](const TOutlineNode &node, int32_t) {
        if (node.item.Name != QStringLiteral("Beta"))
            return;
        const QString text = NotePlainText(node.item.ContentFormat, node.item.ContentStream);
        typed = int(text.size() - QString(text).remove(QLatin1Char('x')).size());
    });
    return typed;
}

class KilledSave : public EditorWindowTest
{
};

} // namespace

// The saving program: started by the test below with the file to save.
TEST_F(KilledSave, DISABLED_SavesAfterEveryTypedKeyUntilKilled)
{
    const QString fileName = qEnvironmentVariable(SavedFileVariable);
    ASSERT_FALSE(fileName.isEmpty());
    settings.AlwaysMakeBak = true;
    openWindow(fileName);
    QApplication::setActiveWindow(window.get());
    focus(QStringLiteral("Beta"));
    QWidget *note = window->notePage()->rve();
    note->setFocus();
    QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
    for (int saves = 1;; ++saves) {
        QTest::keyClick(note, Qt::Key_X);
        QCoreApplication::processEvents();
        QTest::keyClick(note, Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(window->IsModified());
        std::printf("saved %d\n", saves);
        std::fflush(stdout);
    }
}

TEST_F(KilledSave, AKillDuringASaveLeavesTheFileAndItsBackupWhole)
{
    const QString fileName = writeDataFile(QStringLiteral("large.qbx"), largeDocument());
    const QString backup = path(QStringLiteral("large.bak"));
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(seed);
    QRandomGenerator random(seed);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(SavedFileVariable), fileName);
    // The killed program's own settings folders stay inside this test's folder.
    environment.insert(QStringLiteral("TMPDIR"), folder.path());
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        QProcess saving;
        saving.setProcessEnvironment(environment);
        saving.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=") + SavingTest, QStringLiteral("--gtest_also_run_disabled_tests") });
        ASSERT_TRUE(saving.waitForStarted());
        // Killed once it has saved at least once, so that a backup is there.
        QDeadlineTimer deadline(60000);
        while (!saving.readAllStandardOutput().contains("saved") && saving.state() == QProcess::Running
            && !deadline.hasExpired())
            saving.waitForReadyRead(100);
        ASSERT_EQ(saving.state(), QProcess::Running) << saving.readAllStandardError().toStdString();
        QThread::msleep(random.bounded(LatestKillMs));
        ::kill(pid_t(saving.processId()), SIGKILL);
        saving.waitForFinished();

        const int inFile = typedKeysIn(fileName);
        const int inBackup = typedKeysIn(backup);
        EXPECT_GE(inFile, 1) << "the data file reads whole";
        EXPECT_GE(inBackup, 0) << "the backup reads whole";
        EXPECT_TRUE(inBackup == inFile || inBackup == inFile - 1) << inBackup << " in the backup, " << inFile;
    }
}
