// Two reader processes: a second start hands its command line to the running reader, whose password prompts are
// answered there while the running reader goes on showing the right page.
#include "document/passwordscrambler.h"
#include "readerprocessenvironment.h"
#include "support/datafilefixtures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fx = DataFileFixture;

namespace {

constexpr int LineTimeoutMs = 30000;

// A reader process and the lines it printed.
class ReaderProcess
{
public:
    ReaderProcess(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
        const QString &workingFolder = {})
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (!workingFolder.isEmpty())
            m_process.setWorkingDirectory(workingFolder);
        m_process.start(program, arguments);
    }
    ~ReaderProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // The next line printed; empty when none came in time or the process ended.
    QString nextLine(int timeoutMs = LineTimeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!m_output.contains('\n')) {
            if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime())))
                return QString();
            m_output += m_process.readAllStandardOutput();
        }
        const qsizetype end = m_output.indexOf('\n');
        const QString line = QString::fromUtf8(m_output.left(end));
        m_output.remove(0, end + 1);
        return line;
    }
    void answer(const QString &line) { m_process.write((line + u'\n').toUtf8()); }
    bool running() const { return m_process.state() == QProcess::Running; }
    // The exit code once the process ended by itself; -1 when it did not end in time or crashed.
    int exitCode()
    {
        if (!m_process.waitForFinished(LineTimeoutMs) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

QString writeBook(const QString &path, const fx::Document &document)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(fx::dataFile("4.0", document));
    return path;
}

// The sample book without the cover splash, so nothing but the password prompts asks the user.
fx::Document bookWithoutCover()
{
    fx::Document document = fx::sampleDocument("4.0");
    document.cover.clear();
    document.logo.clear();
    return document;
}

// A book that opens on its note of this name (the RTF note, id 11, whose page says "second").
fx::Document bookShowing(const QString &noteName)
{
    fx::Document document = bookWithoutCover();
    document.items[2].name = noteName;
    document.focusedId = 11;
    return document;
}

// What the running reader prints once it shows that book.
QString shownBook(const QString &noteName)
{
    return QStringLiteral("shown %1|PanelRVE|second").arg(noteName);
}

// A running reader and the second starts that hand over to it, all in a runtime folder of the test's own, which
// keeps the hand-over away from any reader the user runs.
class ReaderHandOver : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    QProcessEnvironment environment;
    std::unique_ptr<ReaderProcess> first;

    void SetUp() override
    {
        environment = readerProcessEnvironment(folder.path(), QStringLiteral("offscreen"));
        ASSERT_FALSE(environment.isEmpty());
    }

    QString subfolder(const QString &name)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    void startFirst(const QString &book, const QString &workingFolder = {})
    {
        first = std::make_unique<ReaderProcess>(QStringLiteral(QB_READER_PEER),
            QStringList { book, QStringLiteral("-nosplash") }, environment, workingFolder);
        ASSERT_EQ(first->nextLine(), QStringLiteral("ready"));
    }

    // A second start that hands its parameters over and ends with exit code 0 once the running reader took them.
    void handOver(const QStringList &parameters, const QString &workingFolder = {})
    {
        ReaderProcess second(QStringLiteral(QB_READER), parameters, environment, workingFolder);
        EXPECT_EQ(second.exitCode(), 0);
    }

    QString book(const QString &fileName, const QString &noteName)
    {
        return writeBook(folder.filePath(fileName), bookShowing(noteName));
    }
};

} // namespace

TEST_F(ReaderHandOver, ASecondStartRaisesThePasswordPromptsInTheRunningReader)
{
    fx::Document shown = bookWithoutCover();
    shown.items[2].password = ScramblePassword(QByteArray("item key")); // "Second note", id 11
    const QString shownBook = writeBook(folder.filePath(QStringLiteral("shown.qbe")), shown);
    fx::Document locked = bookWithoutCover();
    locked.password = ScramblePassword(QByteArray("book key"));
    locked.items[2].name = QStringLiteral("Locked note");
    locked.focusedId = 11;
    const QString lockedBook = writeBook(folder.filePath(QStringLiteral("locked.qbe")), locked);
    startFirst(shownBook);

    const QString itemPrompt = QStringLiteral("prompt Zarn eBook Reader - Password");
    const QString filePrompt = QStringLiteral("prompt Zarn eBook Reader - File Password");
    const QString incorrect = QStringLiteral("message The password you entered was incorrect.");
    const QString protectedPage = QStringLiteral("shown Second note|PanelProtected|Second note This item is protected "
                                                 "with a password. Click it in the contents to enter the password.");
    const QString secondNote = QStringLiteral("shown Second note|PanelRVE|second");
    const struct
    {
        const char *name;
        QStringList handedOver;
        QString answer;
        QStringList lines;
    } cases[] = {
        { "item, cancelled", { "-id", "11" }, "cancel", { itemPrompt, protectedPage } },
        { "item, wrong password", { "-id", "11" }, "ok item", { itemPrompt, incorrect, protectedPage } },
        { "item, right password", { "-id", "11" }, "ok item key", { itemPrompt, secondNote } },
        { "book, cancelled", { lockedBook }, "cancel", { filePrompt, secondNote } },
        { "book, wrong password", { lockedBook }, "ok Book Key", { filePrompt, incorrect, secondNote } },
        { "book, right password", { lockedBook }, "ok book key",
            { filePrompt, QStringLiteral("shown Locked note|PanelRVE|second") } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReaderProcess second(QStringLiteral(QB_READER), c.handedOver, environment);
        QStringList lines;
        for (qsizetype i = 0; i < c.lines.size(); ++i) {
            lines << first->nextLine();
            if (lines.last().startsWith(QLatin1String("prompt ")))
                first->answer(c.answer);
            else if (lines.last().startsWith(QLatin1String("message ")))
                first->answer(QStringLiteral("ok"));
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(second.exitCode(), 0);
        ASSERT_TRUE(first->running());
    }
}

TEST_F(ReaderHandOver, ABookNamedRelativelyIsTheOneInTheFolderOfTheSecondStart)
{
    // Both folders hold a garden.qbe; the running reader started in the first one.
    const QString runningFolder = subfolder(QStringLiteral("running"));
    const QString callerFolder = subfolder(QStringLiteral("caller"));
    const QString running
        = writeBook(runningFolder + QStringLiteral("/garden.qbe"), bookShowing(QStringLiteral("Running")));
    writeBook(runningFolder + QStringLiteral("/elsewhere.qbe"), bookShowing(QStringLiteral("Elsewhere")));
    writeBook(callerFolder + QStringLiteral("/garden.qbe"), bookShowing(QStringLiteral("Caller")));
    startFirst(running, runningFolder);

    handOver({ QStringLiteral("garden.qbe") }, callerFolder);
    EXPECT_EQ(first->nextLine(), shownBook(QStringLiteral("Caller")));

    // A book that is missing where the second start ran is missing, even when the running reader's folder has it.
    handOver({ QStringLiteral("elsewhere.qbe") }, callerFolder);
    EXPECT_EQ(first->nextLine(),
        QStringLiteral("message %1 This file does not exist.")
            .arg(QDir(callerFolder).filePath(QStringLiteral("elsewhere.qbe"))));
    first->answer(QStringLiteral("ok"));
    EXPECT_EQ(first->nextLine(), shownBook(QStringLiteral("Caller")));
}

TEST_F(ReaderHandOver, AHandOverDuringAPasswordPromptWaitsForItAndThenWins)
{
    startFirst(book(QStringLiteral("start.qbe"), QStringLiteral("Start")));
    fx::Document locked = bookShowing(QStringLiteral("Locked"));
    locked.password = ScramblePassword(QByteArray("book key"));
    const QString lockedBook = writeBook(folder.filePath(QStringLiteral("locked.qbe")), locked);

    handOver({ lockedBook });
    EXPECT_EQ(first->nextLine(), QStringLiteral("prompt Zarn eBook Reader - File Password"));
    // The later starts are taken while the prompt is open, and wait; the last of them is shown.
    handOver({ book(QStringLiteral("earlier.qbe"), QStringLiteral("Earlier")) });
    handOver({ book(QStringLiteral("later.qbe"), QStringLiteral("Later")) });
    first->answer(QStringLiteral("ok book key"));
    EXPECT_EQ(first->nextLine(), shownBook(QStringLiteral("Locked")));
    EXPECT_EQ(first->nextLine(), shownBook(QStringLiteral("Later")));
    handOver({ QStringLiteral("-goto"), QStringLiteral("Notebook 2") });
    EXPECT_EQ(first->nextLine(), QStringLiteral("shown Notebook 2|PanelNotebook|"));
}

TEST_F(ReaderHandOver, OfTheHandOversDuringAWarningTheLastOneWins)
{
    startFirst(book(QStringLiteral("start.qbe"), QStringLiteral("Start")));
    const QString missing = folder.filePath(QStringLiteral("missing.qbe"));

    handOver({ missing });
    EXPECT_EQ(first->nextLine(), QStringLiteral("message %1 This file does not exist.").arg(missing));
    for (const char *name : { "One", "Two", "Three" })
        handOver({ book(QString::fromLatin1(name) + QStringLiteral(".qbe"), QString::fromLatin1(name)) });
    first->answer(QStringLiteral("ok"));
    // The missing book's hand-over ends with the book shown before; of the three held, only the last is shown.
    EXPECT_EQ(first->nextLine(), shownBook(QStringLiteral("Start")));
    EXPECT_EQ(first->nextLine(), shownBook(QStringLiteral("Three")));
    handOver({ QStringLiteral("-goto"), QStringLiteral("Notebook 2") });
    EXPECT_EQ(first->nextLine(), QStringLiteral("shown Notebook 2|PanelNotebook|"));
}

TEST_F(ReaderHandOver, ASearchHandedOverFillsTheSearchTabAndABookHandedOverEmptiesIt)
{
    startFirst(book(QStringLiteral("start.qbe"), QStringLiteral("Start")));
    first->answer(QStringLiteral("search"));
    EXPECT_EQ(first->nextLine(), QStringLiteral("search &Contents|Results|"));

    // "second" is the text of the note shown and of no other: one row, and the note shown at the word.
    handOver({ QStringLiteral("-search"), QStringLiteral("second") });
    EXPECT_EQ(first->nextLine(), shownBook(QStringLiteral("Start")));
    first->answer(QStringLiteral("search"));
    EXPECT_EQ(first->nextLine(), QStringLiteral("search &Search|1 result.|Start (1)"));

    handOver({ book(QStringLiteral("other.qbe"), QStringLiteral("Other")) });
    EXPECT_EQ(first->nextLine(), shownBook(QStringLiteral("Other")));
    first->answer(QStringLiteral("search"));
    EXPECT_EQ(first->nextLine(), QStringLiteral("search &Search|Results|")) << "the rows of the book before are gone";
}

TEST_F(ReaderHandOver, WhatASecondStartNamesThatIsNotThereIsToldAsTheUserNamedIt)
{
    startFirst(book(QStringLiteral("start.qbe"), QStringLiteral("Start")));
    const QString never = folder.filePath(QStringLiteral("never.qbe"));
    const QString books = subfolder(QStringLiteral("books"));
    const struct
    {
        const char *name;
        QStringList handedOver;
        QString message;
    } cases[] = {
        { "a file that never was", { never }, QStringLiteral("message %1 This file does not exist.").arg(never) },
        { "a folder", { books }, QStringLiteral("message %1 This is a folder, not a book file.").arg(books) },
        { "a name no item bears", { QStringLiteral("-goto"), QStringLiteral("Chapter Nine") },
            QStringLiteral("message Chapter Nine Unable to find the item where this Hyperlink links to.") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        handOver(c.handedOver);
        EXPECT_EQ(first->nextLine(), c.message);
        first->answer(QStringLiteral("ok"));
        EXPECT_EQ(first->nextLine(), shownBook(QStringLiteral("Start"))) << "the book shown stays";
    }
}
