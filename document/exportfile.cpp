// Writing exported files.
#include "document/exportfile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace ExportFile {

QString CannotWriteMessage(const QString &fileName, const QString &reason)
{
    return QStringLiteral("The file could not be written: %1\r\n\r\n%2")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

QString WriteFailureReason(const QFileDevice &file)
{
    if (file.errorString() != QFile().errorString())
        return file.errorString();
    return QStringLiteral("only part of it could be written: the disk is full");
}

std::optional<QString> Write(const QString &fileName, const QByteArray &bytes)
{
    return Write(fileName, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

std::optional<QString> Write(const QString &fileName, const std::function<bool(QIODevice &)> &writer)
{
    // Written beside the file and put in its place only when whole: a write that fails (a full disk) leaves the
    // file that was there as it was.
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    // A disk that fills up takes the first part of a write without an error: the flush fails, or the file on disk
    // is shorter than what was written.
    if (file.open(QIODevice::WriteOnly) && writer(file) && file.flush() && file.size() == file.pos()
        && file.commit())
        return std::nullopt;
    const QString reason = WriteFailureReason(file);
    file.cancelWriting();
    return CannotWriteMessage(fileName, reason);
}

} // namespace ExportFile
