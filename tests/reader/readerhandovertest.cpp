// Two reader processes: a second start hands its command line to the running reader, whose password prompts are
// answered there while the running reader goes on showing the right page.
#include "document/passwordscrambler.h"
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
    ReaderProcess(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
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
    QString nextLine()
    {
        QDeadlineTimer deadline(LineTimeoutMs);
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

} // namespace

TEST(ReaderHandOver, ASecondStartRaisesThePasswordPromptsInTheRunningReader)
{
    QTemporaryDir folder;
    fx::Document shown = bookWithoutCover();
    shown.items[2].password = ScramblePassword(QByteArray("item key")); // "Second note", id 11
    const QString shownBook = writeBook(folder.filePath(QStringLiteral("shown.qbe")), shown);
    fx::Document locked = bookWithoutCover();
    locked.password = ScramblePassword(QByteArray("book key"));
    locked.items[2].name = QStringLiteral("Locked note");
    locked.focusedId = 11;
    const QString lockedBook = writeBook(folder.filePath(QStringLiteral("locked.qbe")), locked);

    // A runtime folder of the test's own keeps the hand-over away from any reader the user runs.
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

    ReaderProcess first(QStringLiteral(QB_READER_PEER), { shownBook, QStringLiteral("-nosplash") }, environment);
    ASSERT_EQ(first.nextLine(), QStringLiteral("ready"));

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
            lines << first.nextLine();
            if (lines.last().startsWith(QLatin1String("prompt ")))
                first.answer(c.answer);
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(second.exitCode(), 0);
        ASSERT_TRUE(first.running());
    }
}
