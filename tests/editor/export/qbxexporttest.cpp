// qbxexport runs the window's export, print and publish commands on a data file and fails with the message.
#include "document/ebooktail.h"
#include "editortesthelpers.h"
#include "support/datafilefixtures.h"
#include "support/filebytes.h"
#include "support/pdftext.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct ToolRun
{
    // The value -1 stands for a run that gave no exit code, so a default ToolRun matches neither
    // the 0 nor the 1 that the tests expect.
    int exitCode = -1;
    QString errors;
};

// Starts the built tool as a child process and waits for it, so the tests see what a caller on the
// command line sees: an exit code and the text on standard error. The child inherits the
// environment, with Qt's offscreen platform set on top so that it needs no display.
ToolRun runTool(const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(QB_QBXEXPORT), arguments);
    // The wait also returns false when the tool could not be started, so a wrong path and a run of
    // over 60 seconds both end as -1 with no error text.
    if (!tool.waitForFinished(60000))
        return {};
    // QProcess gives a meaningful exit code only after a normal exit, so a crash is turned into -1
    // here.
    return { tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
        QString::fromUtf8(tool.readAllStandardError()) };
}

} // namespace

TEST(QbxExportTool, RunsEachCommandOnTheFile)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Every Kind.qbx"));
    ASSERT_TRUE(writeFileBytes(file, DataFileFixture::dataFile("4.0", EditorFixture::everyKind())));
    const QString out = folder.filePath(QStringLiteral("out"));

    QDir().mkpath(out);
    ToolRun run = runTool({ file, QStringLiteral("--tree"), QStringLiteral("1"), out + QStringLiteral("/tree.txt") });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The tree is compared byte for byte: one tab for each level below the top, and CRLF after
    // each line, the last one included.
    EXPECT_EQ(readFileBytes(out + QStringLiteral("/tree.txt")),
        QByteArray("Notebook\r\n\tAlpha\r\n\tBeta\r\n\tPicture\r\n\tDoodle\r\n\tSketch\r\nEmpty\r\n"));

    run = runTool({ file, QStringLiteral("--items"), QStringLiteral("2"), QStringLiteral("--one-file"),
        QStringLiteral("all"), out });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(readFileBytes(out + QStringLiteral("/all.txt")).contains("Hello"));

    run = runTool({ file, QStringLiteral("--print-pdf"), QStringLiteral("1"), out + QStringLiteral("/all.pdf") });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_GE(pdfPages(out + QStringLiteral("/all.pdf")).size(), 2);

    // Publishing writes OUT and leaves the data file as it was, without a backup copy beside it.
    const QByteArray source = readFileBytes(file);
    const QString publication = out + QStringLiteral("/Garden.qbe");
    run = runTool({ file, QStringLiteral("--publish"), QStringLiteral("qbe"), publication });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Only the start of the header is compared; what follows the version is left open.
    EXPECT_TRUE(readFileBytes(publication).startsWith("Zarn - Quillbox v4.0 - "));
    const QString eBook = out + QStringLiteral("/Garden Book");
    run = runTool({ file, QStringLiteral("--publish"), QStringLiteral("exe"), eBook });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(TEBookTail::fileHasMagic(eBook));
    EXPECT_TRUE(QFileInfo(eBook).isExecutable());
    // The reader inside carries no debug information: a small book makes a small eBook.
    EXPECT_LT(QFileInfo(eBook).size(), 5 * 1024 * 1024);
    // The size goes into the test report, so growth can be followed before it reaches the limit of
    // 5 * 1024 * 1024 = 5242880 bytes.
    RecordProperty("StandaloneEBookBytes", QString::number(QFileInfo(eBook).size()).toStdString());
    // This comparison comes after both publish runs, so a change made by either of them shows up.
    EXPECT_EQ(readFileBytes(file), source);
    EXPECT_EQ(QDir(folder.path()).entryList({ QStringLiteral("*.bak") }, QDir::Files), QStringList());
}

TEST(QbxExportTool, AFailureExitsWithItsMessage)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("notes.qbx"));
    ASSERT_TRUE(writeFileBytes(file, DataFileFixture::dataFile("4.0", EditorFixture::everyKind())));
    const QString blocked = folder.filePath(QStringLiteral("blocked"));
    // A folder takes the name of the file that the export wants to write. Opening it for writing
    // fails even for a user whom file permissions would not stop.
    QDir().mkpath(blocked + QStringLiteral("/Alpha.rtf"));
    struct Case
    {
        QStringList arguments;
        const char *message;
    };
    const Case cases[] = {
        { { file, QStringLiteral("--items"), QStringLiteral("1"), blocked }, "Alpha.rtf" },
        { { file, QStringLiteral("--items"), QStringLiteral("9"), blocked }, "Please choose a File Format" },
        { { folder.filePath(QStringLiteral("missing.qbx")), QStringLiteral("--tree"), QStringLiteral("1"), blocked },
            "" },
        { { file, QStringLiteral("--tree"), QStringLiteral("7"), blocked }, "usage: qbxexport" },
    };
    for (const Case &test : cases) {
        const ToolRun run = runTool(test.arguments);
        // Exactly 1 is required: a crash or a timeout comes back from runTool as -1 and does not
        // pass as a reported failure.
        EXPECT_EQ(run.exitCode, 1) << test.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromLatin1(test.message))) << run.errors.toStdString();
        // Whatever the expected text of the case, the tool has to leave something other than white
        // space on standard error.
        EXPECT_FALSE(run.errors.trimmed().isEmpty());
    }
}
