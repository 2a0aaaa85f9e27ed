// The supervisor's side of a key sweep: child runs per place, taken up again after a crash, a hang or a lost place.
#include "support/sweep/sweeptable.h"

#include "support/sweep/childruns.h"
#include "support/sweep/sweepsteps.h"

#include "support/testoutput.h"

#include <QFile>
#include <QMap>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// A child that writes nothing for this long is hung (a key that does not come back).
constexpr int QuietMs = 30000;
// A key that took longer than this did not answer: a hang, as a user sees one.
constexpr int AnswerMs = 2000;
// The end-of-place answer the window owes.
constexpr int EndAnswerMs = 200;

// What one child run tells, made afresh for each run, while the SweepRow gathers the results of
// all runs of the place.
struct RunState
{
    int effects = 0;
    int lastStarted = -1;
    QString lastLabel;
    QString lastDone; // the step taken last in full
    int resumeAt = -1; // the step the next run starts at; -1 once the place is done
    bool unreachable = false; // a fresh window could not take the place: sweeping on would find nothing
};

// Names the step to blame for a crash, hang or fault: the last one started, as the child reports a
// step before taking it.
QString keyOf(const RunState &state)
{
    return state.lastStarted < 0 ? QStringLiteral("(taking the place)") : state.lastLabel;
}

// Takes the child's report into the row; tells where the next run starts.
RunState readRun(const ChildRun &run, int from, SweepRow &row)
{
    RunState state;
    state.resumeAt = from;
    bool ended = false;
    bool lost = false;
    for (const QStringList &line : run.lines) {
        const QString &kind = line.value(0);
        if (kind == SweepLine::Steps) {
            // Each run reports the same totals again, so they are set and not added up.
            state.effects = line.value(1).toInt();
            row.effects = state.effects;
            row.keys = line.value(2).toInt();
        } else if (kind == SweepLine::HeldBack) {
            row.heldBack.append(line.value(1));
        } else if (kind == SweepLine::Step) {
            state.lastStarted = line.value(1).toInt();
            state.lastLabel = line.value(2);
            // Only the sweep's keys count as pressed, not those of effects. The count goes up at
            // the start of the step, so a key that crashes the child is included.
            if (state.lastStarted >= state.effects)
                ++row.pressed;
        } else if (kind == SweepLine::Done) {
            state.lastDone = state.lastLabel;
            // The child did come back from this step, so it is noted as a hang but the run goes
            // on; a child that never comes back is handled after the loop.
            if (line.value(2).toInt() > AnswerMs * sanitizedSlowdown())
                row.hangs.append(QStringLiteral("%1: no answer for %2 ms").arg(state.lastLabel, line.value(2)));
        } else if (kind == SweepLine::Effect) {
            if (line.value(2) == QLatin1String("ok"))
                ++row.effectsHeld;
            else
                row.faults.append(QStringLiteral("%1: %2").arg(state.lastLabel, line.value(3)));
        } else if (kind == SweepLine::Lost) {
            // The step was not taken: the next run, in a fresh window, starts with it.
            lost = true;
            // Takes back the count made at the step's start, since the next run starts the same
            // key and counts it again.
            if (state.lastStarted >= state.effects)
                --row.pressed;
            // A run that loses its very first step had pressed no earlier key that could be to
            // blame. Started at 7 and lost at 7, the place is unreachable; lost at 9, step 8 is
            // noted as the one that left it and the next run starts at 9.
            if (state.lastStarted <= from)
                state.unreachable = true;
            else
                row.leftBy.append(state.lastDone);
        } else if (kind == SweepLine::Check) {
            const bool held = line.value(2) == QLatin1String("ok");
            // Checks whose name starts with "save" also feed the table's saves column; a failed
            // one is listed as a fault as well.
            if (line.value(1).startsWith(QLatin1String("save"))) {
                ++row.saves;
                row.savesReadBack += held ? 1 : 0;
            }
            if (!held)
                row.faults.append(QStringLiteral("after %1: %2: %3").arg(keyOf(state), line.value(1), line.value(3)));
        } else if (kind == SweepLine::Answer) {
            const qint64 answered = line.value(1).toLongLong();
            // The row keeps the slowest answer over all its runs.
            row.slowestAnswerMs = std::max(row.slowestAnswerMs, answered);
            if (answered > EndAnswerMs * sanitizedSlowdown())
                row.faults.append(
                    QStringLiteral("after %1: the window answered after %2 ms").arg(keyOf(state)).arg(answered));
        } else if (kind == SweepLine::End) {
            ended = true;
        } else if (kind == SweepLine::Failure) {
            row.faults.append(QStringLiteral("%1: %2").arg(keyOf(state), line.value(1)));
        }
    }
    // Keeps the first eight lines at most, so that a long explanation does not swamp the table.
    const QString explanation = run.explanation.section(QLatin1Char('\n'), 0, 7);
    // One run gives at most one of these entries, a crash before a hang before an early end. A
    // lost place is left out because the child then stops without an "end" line on purpose.
    if (run.crashed)
        row.crashes.append(QStringLiteral("%1: %2").arg(keyOf(state), explanation));
    else if (run.hung)
        row.hangs.append(QStringLiteral("%1: no report for %2 s").arg(keyOf(state)).arg(QuietMs / 1000));
    else if (!ended && !lost)
        row.faults.append(QStringLiteral("%1: the run ended early (exit code %2) %3")
                              .arg(keyOf(state))
                              .arg(run.exitCode)
                              .arg(explanation));
    if (state.unreachable)
        row.faults.append(QStringLiteral("the place cannot be taken in a fresh window before %1").arg(keyOf(state)));
    // The next start is always later than this one, so the sweep moves on: from 5, a crash at step
    // 9 resumes at 10, and a child that died before any step resumes at 6. A lost step is taken
    // again, not skipped.
    if (ended || state.unreachable)
        state.resumeAt = -1;
    else
        state.resumeAt = lost ? state.lastStarted : std::max(state.lastStarted + 1, from + 1);
    // A crash at the last step leaves nothing to resume: with 3 effects and 10 keys, step 12 gives
    // 13, which ends the place. While no run has told its key count this test is off, so the place
    // gets another try.
    if (state.resumeAt >= state.effects + row.keys && row.keys > 0)
        state.resumeAt = -1;
    return state;
}

// The rows swept in this program, by the sweep's name: once every test has run, each sweep's table is printed and
// written to test-output/<sweep>.md.
class SweptRows : public ::testing::Environment
{
public:
    static SweptRows &instance()
    {
        static SweptRows *rows = [] {
            // gtest owns the environment once it is added and deletes it itself, so it must come
            // from new and not be deleted here.
            auto *made = new SweptRows;
            ::testing::AddGlobalTestEnvironment(made);
            return made;
        }();
        return *rows;
    }
    void add(const QString &sweep, const SweepRow &row) { m_rows[sweep].append(row); }
    void TearDown() override
    {
        // Child runs add no rows, so the map is empty there and they neither print a table nor
        // overwrite the file.
        for (auto sweep = m_rows.cbegin(); sweep != m_rows.cend(); ++sweep) {
            const QString table = sweepTable(sweep.value());
            std::cout << "\n" << sweep.key().toStdString() << ":\n" << table.toStdString() << std::flush;
            QFile written(testOutputPath(sweep.key() + QStringLiteral(".md")));
            if (written.open(QIODevice::WriteOnly))
                written.write(table.toUtf8());
        }
    }

private:
    QMap<QString, QList<SweepRow>> m_rows;
};

// Made before the tests run, so that gtest takes it.
[[maybe_unused]] const bool RowsReady = (SweptRows::instance(), true);

} // namespace

SweepRow sweepPlaceInChildren(const QString &place)
{
    // This is null outside a running test, so the function must be called from a test body.
    const ::testing::TestInfo &test = *::testing::UnitTest::GetInstance()->current_test_info();
    // The child runs this very test again, chosen by its full name, and there sweepPlaceTest takes
    // the child's branch.
    const QString testFilter
        = QStringLiteral("%1.%2").arg(QString::fromUtf8(test.test_suite_name()), QString::fromUtf8(test.name()));
    SweepRow row;
    row.place = place;
    int from = 0;
    // Every key can end a run at worst; beyond that the place itself is broken.
    for (int runs = 0; from >= 0; ++runs) {
        // With 3 effects and 10 keys the sweep gives up once 14 runs are done. Before a child has
        // reported its keys, the check after the run sets the limit instead.
        if (row.keys > 0 && runs > row.effects + row.keys) {
            row.faults.append(QStringLiteral("the sweep gave up after %1 runs").arg(runs));
            break;
        }
        QProcessEnvironment values;
        values.insert(QStringLiteral("QB_SWEEP_PLACE"), place);
        values.insert(QStringLiteral("QB_SWEEP_FROM"), QString::number(from));
        ChildLimits limits;
        limits.startMs *= sanitizedSlowdown();
        limits.quietMs = QuietMs * sanitizedSlowdown();
        const ChildRun run = runSweepChild(testFilter, values, limits);
        ++row.childRuns;
        // readRun adds the findings to the row and returns the next start; -1 ends the loop.
        from = readRun(run, from, row).resumeAt;
        // Four runs without a key count are enough to give up.
        if (row.keys == 0 && from >= 0 && runs > 2) {
            row.faults.append(QStringLiteral("the place could not be taken"));
            break;
        }
    }
    // Drops the prefix gtest puts before the name of a parameterized suite: "Places/WindowSweep"
    // becomes "WindowSweep". The name is also the table's file name, where a slash would mean a
    // folder.
    SweptRows::instance().add(QString::fromUtf8(test.test_suite_name()).section(QLatin1Char('/'), -1), row);
    return row;
}

void sweepPlaceTest(const QString &place, const std::function<void(const QString &place, int from)> &childPart)
{
    // Without this branch a child would start children of its own.
    if (SweepChild::active()) {
        childPart(place, SweepChild::value("FROM").toInt());
        return;
    }
    const SweepRow row = sweepPlaceInChildren(place);
    std::cout << sweepTable({ row }).toStdString() << std::flush;
    // A row without any finding counts as clean, so a sweep that pressed nothing has to fail here.
    EXPECT_GT(row.pressed, 0) << "no key was pressed";
    EXPECT_TRUE(row.clean()) << "see the faults under the table";
}

QString sweepTable(const QList<SweepRow> &rows)
{
    QString table
        = QStringLiteral("| place | keys | pressed | effects held | crashes | hangs | faults | saves read back "
                         "| slowest answer (ms) | runs | held back | place left by "
                         "|\n|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    int keys = 0, pressed = 0, crashes = 0, hangs = 0, faults = 0;
    for (const SweepRow &row : rows) {
        // The arguments fill the markers from the lowest number up, so their order must follow the
        // columns; %10 and above are read as two-digit markers.
        table += QStringLiteral("| %1 | %2 | %3 | %4/%5 | %6 | %7 | %8 | %9/%10 | %11 | %12 | %13 | %14 |\n")
                     .arg(row.place)
                     .arg(row.keys)
                     .arg(row.pressed)
                     .arg(row.effectsHeld)
                     .arg(row.effects)
                     .arg(row.crashes.size())
                     .arg(row.hangs.size())
                     .arg(row.faults.size())
                     .arg(row.savesReadBack)
                     .arg(row.saves)
                     .arg(row.slowestAnswerMs)
                     .arg(row.childRuns)
                     .arg(row.heldBack.size())
                     .arg(row.leftBy.join(QStringLiteral(", ")));
        keys += row.keys;
        pressed += row.pressed;
        crashes += int(row.crashes.size());
        hangs += int(row.hangs.size());
        faults += int(row.faults.size());
    }
    // Effects, saves, answer time, runs and the last two columns have no total, but their cells
    // must stay so that the row has all twelve.
    table += QStringLiteral("| all %1 places | %2 | %3 | | %4 | %5 | %6 | | | | | |\n")
                 .arg(rows.size())
                 .arg(keys)
                 .arg(pressed)
                 .arg(crashes)
                 .arg(hangs)
                 .arg(faults);
    // The details come after the table because an explanation may run over several lines, which a
    // table cell cannot hold.
    for (const SweepRow &row : rows) {
        for (const QString &crash : row.crashes)
            table += QStringLiteral("CRASH in %1 at %2\n").arg(row.place, crash);
        for (const QString &hang : row.hangs)
            table += QStringLiteral("HANG in %1 at %2\n").arg(row.place, hang);
        for (const QString &fault : row.faults)
            table += QStringLiteral("FAULT in %1 at %2\n").arg(row.place, fault);
        for (const QString &held : row.heldBack)
            table += QStringLiteral("HELD BACK in %1: %2\n").arg(row.place, held);
    }
    return table;
}

std::string placeTestName(const QString &place)
{
    QString name;
    // Only letters and digits remain, as gtest wants in parameter names: "tab 2: page's title"
    // gives "Tab2PageSTitle". Places that differ only in punctuation get the same name, which
    // gtest refuses within one suite.
    for (const QString &word : place.split(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), Qt::SkipEmptyParts))
        name += word.left(1).toUpper() + word.mid(1);
    return name.toStdString();
}
