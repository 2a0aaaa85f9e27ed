// The supervisor's side of a key sweep: each place swept in child processes until every key was pressed (a crash or
// hang noted with its key, and the sweep taken up again after that key), and the table of what was found.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

struct SweepRow
{
    QString place;
    int effects = 0;
    int effectsHeld = 0;
    int keys = 0;
    int pressed = 0;
    QStringList crashes; // "Ctrl+C: SUMMARY: AddressSanitizer: stack-overflow ..."
    QStringList hangs;
    QStringList faults; // failed effects and checks, test failures
    QStringList heldBack; // "Ctrl+C: <the known fault>": not pressed until its mend lands
    QStringList leftBy; // the keys after which the place could not be taken again (the next run took up there)
    int childRuns = 0;
    qint64 slowestAnswerMs = 0;
    int savesReadBack = 0;
    int saves = 0;

    bool clean() const { return crashes.isEmpty() && hangs.isEmpty() && faults.isEmpty(); }
};

// Sweeps the place through child runs of the running test with QB_SWEEP_PLACE set to it, and keeps the row for
// the table this program prints once its tests have run.
SweepRow sweepPlaceInChildren(const QString &place);

// The test of one place as the supervisor runs it: swept in children, its row printed, and a failure for each
// fault; in a child (SweepChild::active()) the child's part, given the place and the step to start from, instead.
void sweepPlaceTest(const QString &place, const std::function<void(const QString &place, int from)> &childPart);

// The table (places x keys, pressed, effects held, crashes and hangs, saves read back, the slowest answer), then
// each fault on a line of its own.
QString sweepTable(const QList<SweepRow> &rows);

// A name a test can carry: "panel: Search results" as "PanelSearchResults".
std::string placeTestName(const QString &place);
