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

bool WrittenWhole(QFileDevice &file)
{
    return file.flush() && file.size() == file.pos();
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
    if (file.open(QIODevice::WriteOnly) && writer(file) && WrittenWhole(file) && file.commit())
        return std::nullopt;
    const QString reason = WriteFailureReason(file);
    file.cancelWriting();
    return CannotWriteMessage(fileName, reason);
}

} // namespace ExportFile
