// The child's side of a key sweep: in one place where the keyboard focus rests, first the keys whose effect there is
// known (each then checked), then every key of the sweep, each pressed as the keyboard presses it with the event
// loop running before and after, and whatever it opens closed again. The report tells each step before it is taken.
#pragma once

#include "support/sweep/sweepkeys.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWindow;
class OpenedWindowCloser;
class SweepReport;

// What a key (or a few in a row) must do in the place.
struct KeyEffect
{
    QString what; // "pastes a copy of the item after it"
    QList<SweepKey> keys;
    // Called in the place before the keys (to note what it holds then); gives the check, which returns an empty
    // text when the effect took place, else what is wrong.
    std::function<std::function<QString()>()> expect;
};

struct SweepSteps
{
    QList<KeyEffect> effects;
    QList<SweepKey> keys;
    // Keys and effects not taken in the place while a known fault there is being mended, each "key: the fault".
    QStringList heldBack;
    // Brings the keyboard focus into the place as a user does when it is not there (a click, the window activated
    // again); false when the place cannot be reached any more.
    std::function<bool()> takePlace;
    // The window that has the place: the keys go to it.
    std::function<QWindow *()> keyWindow;
    // Checks at the end (a save that reads back): each a name and an empty text when it holds, else the fault.
    std::function<QList<std::pair<QString, QString>>()> finalChecks;
};

// Report lines (fields split by tabs):
//   steps <effects> <keys>                before the first step
//   heldback <key: fault>                 a key or effect not taken in the place (a known fault), one line each
//   step <index> <label>                  before a step; the effects come first, then the keys
//   done <index> <milliseconds> <closed>  after it, with what the closer closed
//   effect <index> ok|failed <fault>      the check of an effect
//   lost <index> <why>                    the place cannot be taken again: the next run starts after the step
//   check <name> ok|failed <fault>        the final checks
//   answer <milliseconds>                 how long the window took to answer at the end
//   end                                   every step was taken
namespace SweepLine {
inline const QString Steps = QStringLiteral("steps");
inline const QString HeldBack = QStringLiteral("heldback");
inline const QString Step = QStringLiteral("step");
inline const QString Done = QStringLiteral("done");
inline const QString Effect = QStringLiteral("effect");
inline const QString Lost = QStringLiteral("lost");
inline const QString Check = QStringLiteral("check");
inline const QString Answer = QStringLiteral("answer");
inline const QString End = QStringLiteral("end");
inline const QString Failure = QStringLiteral("failure");
} // namespace SweepLine

// Takes the steps from the one numbered from. Stops early, after a "lost" line, when the place cannot be taken
// again or the window is gone.
void runSweepSteps(const SweepSteps &steps, int from, SweepReport &report, OpenedWindowCloser &closer);

// Once what is open is closed: how long the window takes to answer, then the steps' final checks.
void runFinalChecks(const SweepSteps &steps, SweepReport &report, OpenedWindowCloser &closer);

// Runs the event loop until a zero-time timer posted now has run: how long the window takes to answer.
qint64 answerTimeMs();

// Every test failure of this process goes into the report as a "failure" line too.
void reportTestFailures();
