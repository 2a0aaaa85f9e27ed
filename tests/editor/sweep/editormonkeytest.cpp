// A seeded monkey on the editor window: random but plausible keys (the commands' keys, editing keys, typed letters,
// menu letters with Alt) and clicks inside the window, about 20 events a second, on a document with a note holding
// an annotation and a nested box, a table, an image, a painting, a drawing and a board; what they open is closed
// again. Each seed runs in a child process: a crash, a hang (no answer for 2 s) or a save that does not read back
// fails the test and names the seed. The seeds below run in every test run; QB_MONKEY_SEEDS ("7 8 9") and
// QB_MONKEY_SECONDS choose others (make monkey SEEDS=... MINUTES=... or SECONDS=...), so one run can be replayed.
#include "editor/window/actionregistry.h"
#include "knownfaults.h"
#include "support/sweep/childruns.h"
#include "support/sweep/monkeyevents.h"
#include "support/sweep/openedwindowcloser.h"
#include "support/sweep/sweepsteps.h"
#include "support/sweep/windowinput.h"
#include "sweptwindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// The seeds every test run takes, and for how long each.
constexpr quint32 EverySeeds[] = { 1, 2 };
constexpr int SecondsPerSeed = 15;
// About twenty events a second.
constexpr int EventEveryMs = 50;
// A menu opened with Alt and a letter stays up for a few events, so that keys can choose from it.
constexpr int MenuStaysMs = 300;
// No report for this long is a hang.
constexpr int HangMs = 2000;
constexpr int HeartbeatMs = 200;

QString thisTest()
{
    const ::testing::TestInfo &test = *::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("%1.%2").arg(QString::fromUtf8(test.test_suite_name()), QString::fromUtf8(test.name()));
}

QList<SweepKey> monkeyKeys(TMainEditor &window)
{
    QList<QAction *> commands;
    for (const std::string &name : window.actions().names())
        commands.append(&window.actions().get(name));
    QList<SweepKey> keys
        = joinedKeys({ keysOfCommands(commands), standardEditingKeys(), typedLetterKeys(), menuLetterKeys(window) });
    const QList<SweepKey> held = keysHeldBackEverywhere();
    keys.removeIf([&held](const SweepKey &key) { return held.contains(key); });
    return keys;
}

// The child's part: one seed for the given time.
void runMonkey(quint32 seed, int seconds)
{
    SweepReport report;
    reportTestFailures();
    SweptWindow swept;
    ASSERT_NE(swept.window(), nullptr) << "the program made no window";
    TMainEditor &window = *swept.window();
    const QPointer<TMainEditor> alive(&window);
    OpenedWindowCloser closer;
    closer.keepShownWindows();
    closer.setPopupGraceMs(MenuStaysMs);
    MonkeyEvents events(seed, monkeyKeys(window));
    report.write({ QStringLiteral("start"), QString::number(seed) });
    // The window's event loop writes a line this often while it answers, in a dialog's loop too, up to the end of
    // the final checks: a silence of 2 s is a hang.
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&report] { report.write({ QStringLiteral("alive") }); });
    heartbeat.start(HeartbeatMs);

    int given = 0;
    bool giving = false;
    QElapsedTimer running;
    running.start();
    QTimer ticks;
    // Each event is given from a timer of its own, so that the ticks go on (and tell that the window answers)
    // while a dialog the event opened runs its loop.
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (!alive || running.elapsed() > seconds * 1000) {
            ticks.stop();
            return;
        }
        if (giving || !closer.nothingOpen())
            return;
        giving = true;
        QTimer::singleShot(0, &ticks, [&] {
            if (alive && (alive->isActiveWindow() || activateAsTheWindowSystemDoes(*alive))) {
                report.write({ QStringLiteral("event"), QString::number(++given), QString() });
                const QString what = events.giveNext(*alive);
                report.write({ QStringLiteral("gave"), QString::number(given), what });
            }
            giving = false;
        });
    });
    ticks.start(EventEveryMs);
    EXPECT_TRUE(QTest::qWaitFor([&ticks, &giving] { return !ticks.isActive() && !giving; }, (seconds + 60) * 1000))
        << "the last event did not come back";
    report.write({ QStringLiteral("events"), QString::number(given) });
    if (!alive) {
        report.write(
            { SweepLine::Check, QStringLiteral("window"), QStringLiteral("ok"), QStringLiteral("closed by an event") });
        return;
    }
    SweepSteps checks;
    checks.finalChecks = [&] { return swept.saveReadsBack(closer); };
    runFinalChecks(checks, report, closer);
}

struct MonkeyRun
{
    quint32 seed = 0;
    int events = 0;
    QString lastEvent;
    QStringList faults;
};

MonkeyRun readMonkeyRun(quint32 seed, const ChildRun &run)
{
    MonkeyRun result;
    result.seed = seed;
    for (const QStringList &line : run.lines) {
        const QString &kind = line.value(0);
        if (kind == QLatin1String("gave")) {
            result.events = line.value(1).toInt();
            result.lastEvent = line.value(2);
        } else if (kind == SweepLine::Check && line.value(2) != QLatin1String("ok")) {
            result.faults.append(QStringLiteral("%1: %2").arg(line.value(1), line.value(3)));
        } else if (kind == SweepLine::Answer && line.value(1).toInt() > 200 * sanitizedSlowdown()) {
            result.faults.append(QStringLiteral("the window answered after %1 ms").arg(line.value(1)));
        } else if (kind == SweepLine::Failure) {
            result.faults.append(line.value(1));
        }
    }
    const QString where = QStringLiteral("after event %1 (%2)").arg(result.events).arg(result.lastEvent);
    if (run.crashed)
        result.faults.append(
            QStringLiteral("crash %1: %2").arg(where, run.explanation.section(QLatin1Char('\n'), 0, 7)));
    else if (run.hung)
        result.faults.append(QStringLiteral("no answer for %1 ms %2").arg(HangMs * sanitizedSlowdown()).arg(where));
    else if (run.exitCode != 0 && result.faults.isEmpty())
        result.faults.append(QStringLiteral("the run ended with exit code %1 %2").arg(run.exitCode).arg(where));
    return result;
}

QList<quint32> seedsToRun()
{
    QList<quint32> seeds;
    for (const QString &seed :
        qEnvironmentVariable("QB_MONKEY_SEEDS").split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts))
        seeds.append(seed.toUInt());
    if (seeds.isEmpty())
        seeds.append(QList<quint32>(std::begin(EverySeeds), std::end(EverySeeds)));
    return seeds;
}

} // namespace

class EditorMonkey : public ::testing::TestWithParam<quint32>
{
};

TEST_P(EditorMonkey, KeysAndClicksNeitherCrashNorHangAndASaveReadsBack)
{
    const quint32 seed = GetParam();
    if (const QString fault = seedHeldBack(seed); !fault.isEmpty())
        GTEST_SKIP() << "seed " << seed << " is held back: " << fault.toStdString();
    const int seconds = qEnvironmentVariableIsSet("QB_MONKEY_SECONDS")
        ? qEnvironmentVariableIntValue("QB_MONKEY_SECONDS")
        : SecondsPerSeed;
    if (SweepChild::active()) {
        runMonkey(seed, seconds);
        return;
    }
    QProcessEnvironment values;
    values.insert(QStringLiteral("QB_MONKEY_SECONDS"), QString::number(seconds));
    ChildLimits limits;
    limits.startMs *= sanitizedSlowdown();
    limits.quietMs = HangMs * sanitizedSlowdown();
    limits.totalMs = (seconds + 120) * 1000 * sanitizedSlowdown();
    const MonkeyRun run = readMonkeyRun(seed, runSweepChild(thisTest(), values, limits));
    std::cout << QStringLiteral("seed %1: %2 events in %3 s, %4 faults\n")
                     .arg(seed)
                     .arg(run.events)
                     .arg(seconds)
                     .arg(run.faults.size())
                     .toStdString()
              << std::flush;
    for (const QString &fault : run.faults)
        ADD_FAILURE() << "seed " << seed << ": " << fault.toStdString() << "\nreplay: make monkey SEEDS=" << seed
                      << " SECONDS=" << seconds;
    EXPECT_GT(run.events, 0) << "seed " << seed << " gave no event";
}

INSTANTIATE_TEST_SUITE_P(Seeds, EditorMonkey, ::testing::ValuesIn(seedsToRun()),
    [](const ::testing::TestParamInfo<quint32> &seed) { return "Seed" + std::to_string(seed.param); });
