// A sweep runs each of its parts in a child process, the test program itself, so that a crash or hang in one part
// is found, placed and reported while the other parts go on. The child writes its report as it goes, a line a
// step, so the last line written tells where it was when it crashed or hung.
#pragma once

#include <QFile>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Whether this process is such a child, and the values its supervisor handed it.
namespace SweepChild {
bool active();
// The value of QB_SWEEP_<name> ("PLACE", "FROM"); empty when not given.
QString value(const char *name);
} // namespace SweepChild

// The child's side: each line goes to the file at once, unbuffered, so that it survives a crash.
class SweepReport
{
public:
    // The report file the supervisor named.
    SweepReport();
    void write(const QStringList &fields);

private:
    QFile m_file;
};

// What one child run did.
struct ChildRun
{
    QList<QStringList> lines; // the report, each line split at its tabs
    bool crashed = false;
    bool hung = false;
    int exitCode = 0;
    // The lines of the child's output that explain a crash or failure (the sanitizer's report, the signal).
    QString explanation;
};

// How long a child may stay silent: before its first report line (while it starts), between two lines, and in all
// (0: no limit). A child that stays silent longer, or runs longer, is taken as hung and killed.
struct ChildLimits
{
    int startMs = 60000;
    int quietMs = 30000;
    int totalMs = 0;
};

// Runs the test program with the test filter and the values given (QB_SWEEP_PLACE, QB_MONKEY_SEED...), and waits
// until it ends.
ChildRun runSweepChild(const QString &testFilter, const QProcessEnvironment &values, const ChildLimits &limits);

// The time limits of a sweep, longer in a sanitized build, whose code runs several times slower.
int sanitizedSlowdown();
