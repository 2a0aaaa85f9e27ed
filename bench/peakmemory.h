// The peak and the present resident memory of the running benchmark process, for the parent that started it to read.
#pragma once

#include <QByteArray>
#include <QFile>
#include <cstdio>

// A kilobyte figure of /proc/self/status ("VmHWM", "VmRSS"); 0 when it is not there.
inline qint64 ownStatusKilobytes(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Prints the process's own peak (VmHWM) in kilobytes on a line of its own. getrusage's maximum would include the
// parent's memory, which a child started by fork and exec inherits in that figure.
inline void printOwnPeakKilobytes()
{
    std::printf("%lld\n", ownStatusKilobytes("VmHWM"));
}

// The memory the process holds now (VmRSS), in kilobytes: what a long-running program keeps after a piece of work.
inline qint64 ownResidentKilobytes()
{
    return ownStatusKilobytes("VmRSS");
}
