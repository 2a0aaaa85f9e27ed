// The peak resident memory of the running benchmark process, for the parent that started it to read.
#pragma once

#include <QByteArray>
#include <QFile>
#include <cstdio>

// Prints the process's own peak (VmHWM) in kilobytes on a line of its own. getrusage's maximum would include the
// parent's memory, which a child started by fork and exec inherits in that figure.
inline void printOwnPeakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            std::printf("%s\n", line.mid(6).trimmed().split(' ').value(0).constData());
    }
}
