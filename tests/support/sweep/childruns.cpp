// Child processes of a sweep: started with the part to run, watched through their report, killed when hung.
#include "support/sweep/childruns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#if defined(__SANITIZE_ADDRESS__)
// Runs one part of a sweep in a fresh copy of the test program and judges how it ended.
// runSweepChild() passes the report's path through the environment, where active() and SweepReport
// find it in the child. Growth of that file is the sign of life the supervisor waits for; ordinary
// output does not count. Once the child is gone, the report and the telling output lines are
// gathered into a ChildRun.
#define QB_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Tested in a nested #if, since a preprocessor without __has_feature could not parse the call in a
// joint condition.
#define QB_SANITIZED_BUILD 1
#endif
#endif

namespace {

const char ReportVariable[] = "QB_SWEEP_REPORT";

QList<QStringList> reportLines(const QString &fileName)
{
    QFile file(fileName);
    QList<QStringList> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.isEmpty())
            lines.append(QString::fromUtf8(line).split(QLatin1Char('\t')));
    return lines;
}

// The sanitizer's findings, Qt's fatal message or the failed checks, with the first frames of the stack.
QString explanationIn(const QString &output)
{
    static const QRegularExpression telling(QStringLiteral(
        R"(ERROR: AddressSanitizer|runtime error:|SUMMARY:|LeakSanitizer|^\s+#[0-9] |QFATAL|ASSERT|Failure|Expected|Which is|Value of|Actual)"));
    QStringList kept;
    // The limit of 40 keeps the first matches, where the fault is usually named.
    for (const QString &line : output.split(QLatin1Char('\n')))
        if (telling.match(line).hasMatch() && kept.size() < 40)
            kept.append(line.trimmed());
    return kept.join(QLatin1Char('\n'));
}

} // namespace

namespace SweepChild {

bool active()
{
    return qEnvironmentVariableIsSet(ReportVariable);
}

QString value(const char *name)
{
    return qEnvironmentVariable((QByteArray("QB_SWEEP_") + name).constData());
}

} // namespace SweepChild

SweepReport::SweepReport()
    : m_file(qEnvironmentVariable(ReportVariable))
{
    m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

void SweepReport::write(const QStringList &fields)
{
    QStringList clean = fields;
    for (QString &field : clean)
        field = field.simplified();
    m_file.write((clean.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
}

ChildRun runSweepChild(const QString &testFilter, const QProcessEnvironment &values, const ChildLimits &limits)
{
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("report.txt"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(values);
    // Inserted last, so that neither the inherited environment nor the caller's values can
    // redirect the report, even when this process is itself a child.
    environment.insert(QString::fromLatin1(ReportVariable), report);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=") + testFilter });

    ChildRun run;
    QByteArray output;
    qint64 reportSize = 0;
    QElapsedTimer quiet;
    quiet.start();
    QElapsedTimer running;
    running.start();
    while (!child.waitForFinished(100)) {
        output += child.readAll();
        const qint64 size = QFileInfo(report).size();
        if (size != reportSize) {
            reportSize = size;
            quiet.restart();
        }
        // The wait also returns false for a child that never started; without this check the loop
        // would run on until a time limit.
        if (child.state() == QProcess::NotRunning)
            break;
        // An empty report means the child is still starting. After the first line, each growth
        // seen has restarted the quiet clock.
        const int allowed = reportSize == 0 ? limits.startMs : limits.quietMs;
        if (quiet.elapsed() > allowed || (limits.totalMs > 0 && running.elapsed() > limits.totalMs)) {
            run.hung = true;
            child.kill();
            child.waitForFinished(5000);
            break;
        }
    }
    output += child.readAll();
    run.lines = reportLines(report);
    // A killed child reports a crash exit too, so a hang is ruled out first.
    run.crashed = !run.hung && child.exitStatus() == QProcess::CrashExit;
    run.exitCode = child.exitCode();
    run.explanation = explanationIn(QString::fromLocal8Bit(output));
    // A sanitizer ends the process with its own exit code or an abort; either way the report names the fault.
    if (!run.hung && !run.crashed && run.explanation.contains(QLatin1String("Sanitizer")))
        run.crashed = true;
    // The exit code stands for a signal just after a crash exit, not when a sanitizer ended the
    // process with a code of its own.
    if (run.crashed && child.exitStatus() == QProcess::CrashExit)
        run.explanation.prepend(QStringLiteral("the process ended on signal %1\n").arg(child.exitCode()));
    return run;
}

int sanitizedSlowdown()
{
#ifdef QB_SANITIZED_BUILD
    return 4;
#else
    return 1;
#endif
}
