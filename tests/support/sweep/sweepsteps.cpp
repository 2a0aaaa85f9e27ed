// The child's side of a key sweep: the steps taken in one place, each reported before it is taken.
#include "support/sweep/sweepsteps.h"

#include "support/sweep/childruns.h"
#include "support/sweep/openedwindowcloser.h"
#include "support/sweep/windowinput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// How long a dialog a key opened may take to close under the closer's Esc and Cancel.
constexpr int ClosingMs = 5000;

// Lets the key's work run: what it opened is closed, then the timers due at once (the update pass) run.
void settleAfterKey(OpenedWindowCloser &closer)
{
    // The wait is bounded and stretched by the same factor as the supervisor's limits, so a slower
    // sanitized build gets more time for a dialog to close.
    closer.waitUntilNothingOpen(ClosingMs * sanitizedSlowdown());
    QCoreApplication::processEvents();
    QElapsedTimer settling;
    settling.start();
    // A single pass may return before a short timer is due, so events are run again and again
    // until 20 ms have gone by.
    while (settling.elapsed() < 20)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// False means that the key was not pressed, which the caller reports as a lost step.
bool pressInPlace(const SweepSteps &steps, const SweepKey &key, OpenedWindowCloser &closer)
{
    if (!steps.takePlace())
        return false;
    // The window is asked for anew at each key, since no pointer to it can be kept over the event
    // loop runs that may delete it.
    QWindow *window = steps.keyWindow();
    if (!window)
        return false;
    pressAsTheKeyboardDoes(*window, key);
    settleAfterKey(closer);
    return true;
}

QString keyNames(const QList<SweepKey> &keys)
{
    QStringList names;
    for (const SweepKey &key : keys)
        names.append(key.name());
    return names.join(QStringLiteral(", "));
}

// Writes each failed expectation of the test into the report, with the step it happened in.
class FailureLines : public ::testing::EmptyTestEventListener
{
public:
    void OnTestPartResult(const ::testing::TestPartResult &result) override
    {
        // Both fatal and non-fatal failures count here; successes and skips write nothing.
        if (result.failed())
            m_report.write({ SweepLine::Failure,
                QStringLiteral("%1:%2: %3")
                    .arg(QString::fromUtf8(result.file_name() ? result.file_name() : ""))
                    .arg(result.line_number())
                    .arg(QString::fromUtf8(result.message())) });
    }

private:
    SweepReport m_report;
};

} // namespace

// Effects and keys share one numbering, effects first: with 3 effects and 10 keys there are 13
// steps, and step 5 is keys[2].
void runSweepSteps(const SweepSteps &steps, int from, SweepReport &report, OpenedWindowCloser &closer)
{
    const int effectCount = int(steps.effects.size());
    const int stepCount = effectCount + int(steps.keys.size());
    report.write({ SweepLine::Steps, QString::number(effectCount), QString::number(steps.keys.size()) });
    // Only the first run tells these, because the supervisor appends each line to its row and
    // would list them again after every restart.
    if (from == 0)
        for (const QString &held : steps.heldBack)
            report.write({ SweepLine::HeldBack, held });
    for (int index = from; index < stepCount; ++index) {
        const bool isEffect = index < effectCount;
        const QList<SweepKey> keys
            = isEffect ? steps.effects[index].keys : QList<SweepKey> { steps.keys[index - effectCount] };
        report.write({ SweepLine::Step, QString::number(index),
            isEffect ? keyNames(keys) + QStringLiteral(": ") + steps.effects[index].what : keys.front().name() });
        QElapsedTimer taken;
        taken.start();
        // Stays empty when the place cannot be taken. The key loop then tries the place once more:
        // it either reports the step as lost or, if that works, the effect is reported as failed.
        std::function<QString()> check;
        if (isEffect && steps.takePlace())
            check = steps.effects[index].expect();
        for (const SweepKey &key : keys)
            if (!pressInPlace(steps, key, closer)) {
                report.write({ SweepLine::Lost, QString::number(index),
                    QStringLiteral("the place cannot be taken again before %1").arg(key.name()) });
                return;
            }
        // The time covers taking the place, noting its state and settling after each key, at least
        // 20 ms a key, but not the check below.
        report.write({ SweepLine::Done, QString::number(index), QString::number(taken.elapsed()),
            closer.takeClosed().join(QStringLiteral("; ")) });
        if (isEffect) {
            const QString fault = check ? check() : QStringLiteral("the place could not be taken");
            report.write({ SweepLine::Effect, QString::number(index),
                fault.isEmpty() ? QStringLiteral("ok") : QStringLiteral("failed"), fault });
        }
    }
    // Reached only when no step was lost; the supervisor takes this line as the sign that nothing
    // is left to sweep.
    report.write({ SweepLine::End });
}

void runFinalChecks(const SweepSteps &steps, SweepReport &report, OpenedWindowCloser &closer)
{
    closer.waitUntilNothingOpen(ClosingMs * sanitizedSlowdown());
    // Measured before the final checks, so that their own work does not count as the window's
    // delay.
    report.write({ SweepLine::Answer, QString::number(answerTimeMs()) });
    if (!steps.finalChecks)
        return;
    for (const auto &[name, fault] : steps.finalChecks())
        report.write(
            { SweepLine::Check, name, fault.isEmpty() ? QStringLiteral("ok") : QStringLiteral("failed"), fault });
}

qint64 answerTimeMs()
{
    bool answered = false;
    QElapsedTimer waited;
    waited.start();
    QTimer::singleShot(0, [&answered] { answered = true; });
    // There is no time limit here: the loop ends only once the timer has run, which also keeps the
    // captured local alive for it.
    while (!answered)
        QCoreApplication::processEvents();
    return waited.elapsed();
}

void reportTestFailures()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new FailureLines);
}
