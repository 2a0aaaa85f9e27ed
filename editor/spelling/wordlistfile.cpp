// WordListFile: one line a word, read from the user's or the shipped file, written to the user's.
#include "editor/spelling/wordlistfile.h"

#include "platform/programfolder/programfolder.h"

#include <QFile>
#include <QSaveFile>

// Loads and stores word lists as UTF-8 lines, with ProgramFolder turning the given path into a
// real one for reading or writing. A path that cannot be resolved or opened yields an empty list
// from read and false from write.
QStringList WordListFile::read(const ProgramFolder &folder, const QString &path)
{
    QStringList lines;
    const std::optional<QString> filePath = folder.readPath(path);
    if (!filePath)
        return lines;
    QFile file(*filePath);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Trimming also drops the '\r' of files with Windows line ends.
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    return lines;
}

bool WordListFile::write(const ProgramFolder &folder, const QString &path, const QStringList &lines)
{
    const std::optional<QString> filePath = folder.writePath(path);
    if (!filePath)
        return false;
    QSaveFile file(*filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    file.write(bytes);
    // QSaveFile remembers a failed write, so commit reports it too and leaves the previous file
    // untouched.
    return file.commit();
}
