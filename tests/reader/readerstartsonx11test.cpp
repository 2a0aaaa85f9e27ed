// Reader programs started as a user starts them, on a real X display with a window manager, and watched from
// outside: a second start brings the running reader to the front, a stand-alone eBook whose password was not given
// asks for it again when it is started again, and an eBook written by "Save as an EXE..." starts and shows its book.
#include "desktopwindows.h"
#include "document/passwordscrambler.h"
#include "modalanswer.h"
#include "readerprocessenvironment.h"
#include "readerwindowfixture.h"
#include "support/samplebook.h"
#include "support/standalonebook.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <functional>

namespace {

namespace fx = DataFileFixture;

constexpr int EndTimeoutMs = 15000;
const QString HiddenState = QStringLiteral("_NET_WM_STATE_HIDDEN");
const QString FilePasswordTitle = QStringLiteral("Zarn eBook Reader - File Password");

class ReaderStartsOnX11 : public ReaderWindowFixture
{
protected:
    QProcessEnvironment environment;
    std::vector<std::unique_ptr<QProcess>> running;

    void SetUp() override
    {
        ReaderWindowFixture::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "the reader's windows are watched on the X display";
        if (!DesktopWindows::toolsPresent() || !DesktopWindows::windowManagerRuns())
            GTEST_SKIP() << "needs xdotool, xprop, xwininfo and a window manager";
        environment = readerProcessEnvironment(folder.path(), QStringLiteral("xcb"));
        ASSERT_FALSE(environment.isEmpty());
    }

    void TearDown() override
    {
        for (const std::unique_ptr<QProcess> &process : running) {
            process->kill();
            process->waitForFinished();
        }
        ReaderWindowFixture::TearDown();
    }

    // A program started as the first of its name; it runs until the test ends.
    void start(const QString &program, const QStringList &arguments)
    {
        running.push_back(std::make_unique<QProcess>());
        running.back()->setProcessEnvironment(environment);
        running.back()->setProcessChannelMode(QProcess::ForwardedChannels);
        running.back()->start(program, arguments);
        ASSERT_TRUE(running.back()->waitForStarted());
    }

    // The same program started again: it hands its parameters to the running one and ends with exit code 0.
    void startAgain(const QString &program, const QStringList &arguments)
    {
        QProcess again;
        again.setProcessEnvironment(environment);
        again.setProcessChannelMode(QProcess::ForwardedChannels);
        again.start(program, arguments);
        // The event loop runs meanwhile, as the window manager answers this process's windows too.
        ASSERT_TRUE(processEventsUntil([&] { return again.state() == QProcess::NotRunning; }, EndTimeoutMs));
        EXPECT_EQ(again.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(again.exitCode(), 0);
    }

    // The sample book without a cover (whose splash would wait for the user), titled; with a book password when
    // one is given.
    static QByteArray book(const QByteArray &title, const QByteArray &password = {})
    {
        fx::Document document = fx::sampleDocument("4.0");
        document.cover.clear();
        document.settings = SampleBook::settings(title);
        if (!password.isEmpty())
            document.password = ScramblePassword(password);
        return fx::dataFile("4.0", document);
    }

    // The reader that publishing puts into an eBook: the build's copy without debug information.
    static QString publishedReader()
    {
        return QFileInfo(QStringLiteral(QB_READER)).dir().filePath(QStringLiteral("data/qbreader"));
    }

    // Waits until the window is the one the window manager made active, shown and on top of the others.
    static bool inFront(WId window)
    {
        return processEventsUntil(
            [window] {
                const QList<WId> stacking = DesktopWindows::stackingOrder();
                return DesktopWindows::activeWindow() == window && !stacking.isEmpty() && stacking.last() == window
                    && !DesktopWindows::netWmState(window).contains(HiddenState);
            },
            5000);
    }
};

} // namespace

// Switched off until it holds on every run: a hand-over to a reader behind another window does not always bring it in
// front within the wait under openbox.
TEST_F(ReaderStartsOnX11, DISABLED_ASecondStartBringsAMinimisedOrCoveredReaderToTheFrontX11)
{
    const QString bookFile = writeFile(QStringLiteral("front.qbe"), book("Front Book"));
    start(QStringLiteral(QB_READER), { bookFile, QStringLiteral("-nosplash") });
    const WId reader = DesktopWindows::waitForWindowTitled(QStringLiteral("Front Book"));
    ASSERT_NE(reader, 0u);
    ASSERT_TRUE(inFront(reader)) << "a reader starts in front";

    // Another program's window over the whole screen, which the user clicked.
    QWidget cover;
    cover.setWindowTitle(QStringLiteral("Cover"));
    cover.setGeometry(cover.screen()->availableGeometry().adjusted(20, 40, -20, -20));
    const struct
    {
        const char *name;
        std::function<void()> putAway;
    } situations[] = {
        { "minimised",
            [&] {
                DesktopWindows::minimize(reader);
                EXPECT_TRUE(
                    processEventsUntil([&] { return DesktopWindows::netWmState(reader).contains(HiddenState); }, 5000));
            } },
        { "behind another window",
            [&] {
                cover.show();
                cover.raise();
                ASSERT_TRUE(processEventsUntil([&] { return cover.windowHandle()->isExposed(); }, 5000));
                DesktopWindows::clickAt(cover.geometry().center());
                EXPECT_TRUE(processEventsUntil([&] { return QApplication::activeWindow() == &cover; }, 5000));
            } },
    };
    const QStringList handOvers[] = {
        { bookFile },
        { QStringLiteral("-goto"), QStringLiteral("Notebook 2") },
        { QStringLiteral("-search"), QStringLiteral("second") },
    };
    for (const auto &situation : situations) {
        for (const QStringList &handOver : handOvers) {
            SCOPED_TRACE(situation.name + QStringLiteral(", ").toStdString() + handOver.join(u' ').toStdString());
            situation.putAway();
            EXPECT_NE(DesktopWindows::activeWindow(), reader);
            startAgain(QStringLiteral(QB_READER), handOver);
            EXPECT_TRUE(inFront(reader));
            cover.hide();
        }
    }
}

TEST_F(ReaderStartsOnX11, AnEBookWhosePasswordWasCancelledOrMistypedAsksAgainWhenStartedAgainX11)
{
    // A name of its own, so that no other reader running on this machine counts as its first instance.
    const QString eBook = folder.filePath(QStringLiteral("Locked %1").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(StandaloneBook::write(publishedReader(), book("Locked Book", "key"), eBook));
    const auto answerWhenAsked = [](const std::function<void()> &answer) {
        const WId prompt = DesktopWindows::waitForWindowTitled(FilePasswordTitle);
        ASSERT_NE(prompt, 0u);
        ASSERT_TRUE(processEventsUntil([&] { return DesktopWindows::activeWindow() == prompt; }, 5000));
        answer();
    };
    const struct
    {
        const char *name;
        std::function<void()> answer;
    } refusals[] = {
        { "cancelled", [] { DesktopWindows::pressKey(QStringLiteral("Escape")); } },
        { "mistyped",
            [] {
                DesktopWindows::typeText(QStringLiteral("Key"));
                DesktopWindows::pressKey(QStringLiteral("Return"));
                const WId error = DesktopWindows::waitForWindowTitled(QStringLiteral("eBook Reader 4.6 - Error"));
                ASSERT_NE(error, 0u);
                ASSERT_TRUE(processEventsUntil([&] { return DesktopWindows::activeWindow() == error; }, 5000));
                DesktopWindows::pressKey(QStringLiteral("Return"));
            } },
    };
    for (const auto &refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        start(eBook, {});
        answerWhenAsked(refusal.answer);
        // The window without its book.
        const WId empty = DesktopWindows::waitForWindowTitled(QStringLiteral("Zarn eBook Reader"));
        ASSERT_NE(empty, 0u);

        startAgain(eBook, {});
        answerWhenAsked([] {
            DesktopWindows::typeText(QStringLiteral("key"));
            DesktopWindows::pressKey(QStringLiteral("Return"));
        });
        EXPECT_NE(DesktopWindows::waitForWindowTitled(QStringLiteral("Locked Book")), 0u) << "the book shows";
        running.back()->kill();
        running.back()->waitForFinished();
    }
}

TEST_F(ReaderStartsOnX11, SaveAsAnExeWritesTheSmallReaderAndTheBookAsAnEBookThatShowsItsBookX11)
{
    const QByteArray bookBytes = book("Saved Book");
    const QString bookFile = writeFile(QStringLiteral("saved.qbe"), bookBytes);
    // The plain reader of the build, whose program file carries its debug information.
    auto window = std::make_unique<TMainReaderForm>(
        QStringList { bookFile, QStringLiteral("-canexe") }, QStringLiteral(QB_READER));
    window->resize(700, 500);
    showStarted(*window);

    // "Save as an EXE..." from the page's pop-up menu, the new eBook's name typed into the Save dialog.
    const QString target = folder.filePath(QStringLiteral("Saved eBook"));
    ModalAnswer<QFileDialog> save([&](QFileDialog &dialog) {
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(edit);
        UserInput::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        UserInput::keyClicks(edit, QFileInfo(target).fileName());
        UserInput::keyClick(edit, Qt::Key_Return);
    });
    chooseFromPagePopupMenu(*window, QStringLiteral("Save as an EXE..."));
    ASSERT_TRUE(processEventsUntil([&] { return QFileInfo::exists(target); }, EndTimeoutMs));

    // The reader without its debug information, the book, the tail.
    const qint64 size = QFileInfo(target).size();
    EXPECT_EQ(size, QFileInfo(publishedReader()).size() + bookBytes.size() + 8);
    EXPECT_LT(size, 10 * 1024 * 1024 + bookBytes.size());
    RecordProperty("SavedEBookBytes", QString::number(size).toStdString());
    window.reset();

    start(target, {});
    EXPECT_NE(DesktopWindows::waitForWindowTitled(QStringLiteral("Saved Book")), 0u) << "the new eBook shows its book";
}
