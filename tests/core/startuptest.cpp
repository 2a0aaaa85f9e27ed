// Start-up: the command-line rules, the splash, and a second start handing its file to the running one.
#include "core/settings/settingsstorage.h"
#include "core/startup/commandline.h"
#include "core/startup/instancecheck.h"
#include "core/startup/programstart.h"
#include "core/startup/splashform.h"
#include "platform/clock/fakeclock.h"
#include "platform/registry/registry.h"
#include "support/eventwaiting.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The process id keeps test runs going on at the same time apart, and the test name keeps the
// tests of one run apart, so no test meets another's running instance.
QString uniqueInstanceName(const char *test)
{
    return QStringLiteral("QbCoreTest-%1-%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(test));
}

std::unique_ptr<Registry> settingsStore(const QString &fileName)
{
    return std::make_unique<Registry>(std::make_shared<RegistryFile>(fileName));
}

// The process's own settings store, which a peer process started from the tests shares.
QString lastParams()
{
    Registry registry;
    if (!registry.openKey(SettingsKeys::ProgramKey, false))
        return QStringLiteral("<no key>");
    // The two fallback texts differ, so a failed comparison shows whether the key or only the
    // value was absent.
    return registry.readString(SettingsKeys::LastParams, QStringLiteral("<no value>"));
}

void setLastParams(const QString &value)
{
    Registry registry;
    ASSERT_TRUE(registry.openKey(SettingsKeys::ProgramKey, true));
    registry.writeString(SettingsKeys::LastParams, value);
    registry.closeKey();
}

} // namespace

TEST(CommandLine, SwitchesAndTheItemToGoTo)
{
    const struct
    {
        QStringList parameters;
        bool noSplash;
        bool noLoadSettings;
        const char *itemLink;
        const char *first;
    } cases[] = {
        { {}, false, false, "", "" },
        { { "notes.qbx" }, false, false, "", "notes.qbx" },
        { { "-nosplash" }, true, false, "", "-nosplash" },
        { { "notes.qbx", "x", "-nosplash" }, true, false, "", "notes.qbx" },
        { { "notes.qbx", "-NoSplash" }, false, false, "", "notes.qbx" },
        { { "-noloadsettings" }, false, true, "", "-noloadsettings" },
        { { "notes.qbx", "-noloadsettings" }, false, false, "", "notes.qbx" },
        { { "-NOLOADSETTINGS" }, false, false, "", "-NOLOADSETTINGS" },
        { { "notes.qbx", "-id", "42" }, false, false, "quillbox://id.42", "notes.qbx" },
        { { "notes.qbx", "-id", "" }, false, false, "", "notes.qbx" },
        { { "notes.qbx", "-id" }, false, false, "", "notes.qbx" },
        { { "notes.qbx", "-ID", "42" }, false, false, "", "notes.qbx" },
        { { "notes.qbx", "-nosplash", "-id", "42" }, true, false, "", "notes.qbx" },
    };
    for (const auto &testCase : cases) {
        const TCommandLine commandLine(testCase.parameters);
        SCOPED_TRACE(testCase.parameters.join(u' ').toStdString());
        EXPECT_EQ(commandLine.noSplash(), testCase.noSplash);
        EXPECT_EQ(commandLine.noLoadSettings(), testCase.noLoadSettings);
        EXPECT_EQ(commandLine.itemLink(), QString::fromLatin1(testCase.itemLink));
        EXPECT_EQ(commandLine.firstParameter(), QString::fromLatin1(testCase.first));
    }
    // The first argument is the program itself and is left out of the parameters.
    EXPECT_EQ(TCommandLine::fromArguments({ "quillbox", "a.qbx" }).parameters(), QStringList { "a.qbx" });
}

TEST(CommandLine, TheSplashFollowsTheStoredSettingAndTheSwitch)
{
    QTemporaryDir folder;
    auto registry = settingsStore(folder.filePath(QStringLiteral("registry.json")));
    // The store is still empty, so an absent setting counts as wanted. On the next line the switch
    // alone turns the splash off.
    EXPECT_TRUE(SplashWanted(TCommandLine(), *registry));
    EXPECT_FALSE(SplashWanted(TCommandLine({ "a.qbx", "-nosplash" }), *registry));
    ASSERT_TRUE(registry->openKey(SettingsKeys::MainKey, true));
    registry->writeBool(SettingsKeys::WantSplashGraphic, false);
    registry->closeKey();
    EXPECT_FALSE(SplashWanted(TCommandLine(), *registry));
}

TEST(SplashForm, ShowsItsPictureWithTheLabelsDrawnOnIt)
{
    TSplashForm splash;
    EXPECT_EQ(splash.size(), QSize(426, 533));
    const QImage &picture = splash.composedPicture();
    // Has to hold before the loops below, which read pixels at fixed positions.
    ASSERT_EQ(picture.size(), QSize(426, 533));
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    // The label is hidden as a widget, so its text can be visible only because it was painted into
    // the picture.
    EXPECT_TRUE(splash.Label1->isHidden());
    // The captions are drawn in dark grey on the picture.
    int labelPixels = 0;
    // Scans full rows from the top of Label1 to 14 rows below the top of Label3. Only pixels of
    // exactly the opaque text colour count; smoothed letter edges have other shades, hence a lower
    // limit instead of an exact number.
    for (int y = splash.Label1->y(); y < splash.Label3->y() + 14; ++y) {
        for (int x = 0; x < picture.width(); ++x)
            labelPixels += picture.pixel(x, y) == 0xFF333333 ? 1 : 0;
    }
    EXPECT_GT(labelPixels, 50);
    // The rounded corners are transparent, the middle is not.
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    // The centre of the picture: half of 426 is 213, half of 533 rounds down to 266.
    EXPECT_EQ(qAlpha(picture.pixel(213, 266)), 255);
}

TEST(SplashForm, ClosedEarlyItStaysUntilThreeSecondsHavePassed)
{
    // Time moves only through tick(), so the test needs no real three seconds.
    FakeClock clock;
    TSplashForm splash;
    splash.show();
    clock.tick(500);
    bool eventsRanWhileWaiting = false;
    // Queued before close(), because close() doesn't return until the time is up and these steps
    // can run only from the events it processes meanwhile. The clock goes from 500 to 2500, where
    // the splash must still be visible, and a second queued step takes it to 3001, just past the
    // limit.
    QTimer::singleShot(0, [&] {
        eventsRanWhileWaiting = true;
        EXPECT_TRUE(splash.isVisible());
        clock.tick(2000);
        QTimer::singleShot(0, [&] { clock.tick(501); });
    });
    splash.close();
    // Still false if close() had returned without processing events, which would leave the window
    // frozen during the wait.
    EXPECT_TRUE(eventsRanWhileWaiting);
    EXPECT_GT(clock.tickCount() - splash.shownAtTick(), TSplashForm::LeastShowMs);
    EXPECT_FALSE(splash.isVisible());
}

namespace {

// This process as the running editor, with what later starts hand over to it.
class RunningInstance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This process must claim the name before a second one starts; the check returns true only
        // for the first holder.
        ASSERT_TRUE(m_running.CheckSingleInstance(TCommandLine()));
        QObject::connect(
            &m_running, &TInstanceCheck::fileHandedOver, [this](const QString &fileName) { m_handedOver << fileName; });
    }
    // Starts the editor once more with the parameters, in the folder; its exit code once it has handed over.
    int startAgain(const QStringList &parameters, const QString &folder = QString())
    {
        QProcess second;
        // With an empty folder the process starts in the current one.
        second.setWorkingDirectory(folder);
        second.start(QStringLiteral(QB_QUILLBOX_PEER), QStringList { m_name } + parameters);
        // Keeps processing events instead of blocking, since this process has to receive the
        // hand-over while the second one runs. Both conditions are needed: the exit may be noticed
        // before the signal has arrived, or the other way round.
        const bool done = processEventsUntil(
            [&] { return second.state() == QProcess::NotRunning && !m_handedOver.isEmpty(); }, 15000);
        EXPECT_TRUE(done);
        return second.exitCode();
    }

    QString m_name = uniqueInstanceName(::testing::UnitTest::GetInstance()->current_test_info()->name());
    Registry m_registry;
    // Built from the registry and the name, so it must stay declared after both: members are
    // initialised in the order of declaration.
    TInstanceCheck m_running { m_registry, m_name };
    QStringList m_handedOver;
};

} // namespace

TEST_F(RunningInstance, ASecondStartHandsItsFirstParameterToTheRunningOne)
{
    QTemporaryDir folder;
    QFile notes(folder.filePath(QStringLiteral("notes.qbx")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    // The file is named relative to a folder that only the second process works in, so the full
    // path has to be formed there. Exit code 2 is how a start ends that has handed over.
    EXPECT_EQ(startAgain({ "notes.qbx", "-id", "7" }, folder.path()), 2);
    // The running instance gets the file as a full path; the item id does not reach it.
    EXPECT_EQ(m_handedOver, QStringList { notes.fileName() });
    // Stored as it was typed, unlike the full path handed over.
    EXPECT_EQ(lastParams(), QStringLiteral("notes.qbx"));
}

TEST_F(RunningInstance, ASecondStartWithoutParametersKeepsTheLastHandOverStored)
{
    // Stored beforehand so that a start which overwrote it with an empty text would be noticed.
    setLastParams(QStringLiteral("/earlier/notes.qbx"));
    EXPECT_EQ(startAgain({}), 2);
    // Nothing to open: the running instance only brings its window forward.
    EXPECT_EQ(m_handedOver, QStringList { QString() });
    EXPECT_EQ(lastParams(), QStringLiteral("/earlier/notes.qbx"));
}

TEST(InstanceCheck, TheFirstStartRunsAndStillStoresItsParameter)
{
    const QString name = uniqueInstanceName("First");
    QProcess first;
    // The roles are swapped here: the other process is the running one, and this test makes the
    // second start.
    first.start(QStringLiteral(QB_QUILLBOX_PEER), { name, "first.qbx" });
    // Waiting for its first line also makes sure that it holds the name before the second check
    // below.
    ASSERT_TRUE(first.waitForReadyRead(15000));
    EXPECT_EQ(first.readLine().trimmed(), QByteArray("primary"));
    EXPECT_EQ(lastParams(), QStringLiteral("first.qbx"));

    // A start that is not a file hands its word over as it is.
    Registry registry;
    TInstanceCheck second(registry, name);
    EXPECT_FALSE(second.CheckSingleInstance(TCommandLine({ "-nosplash" })));
    ASSERT_TRUE(first.waitForFinished(15000));
    EXPECT_EQ(first.exitCode(), 0);
    // The "primary" line was already taken by readLine(), so only the output after the hand-over
    // is left.
    EXPECT_EQ(first.readAll().trimmed(), QByteArray("file:-nosplash"));
}
