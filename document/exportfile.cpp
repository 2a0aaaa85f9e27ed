// Writing exported files.
#include "document/exportfile.h"

#include <QDir>
#include <QFile>

namespace ExportFile {

QString CannotWriteMessage(const QString &fileName, const QString &reason)
{
    return QStringLiteral("The file could not be written: %1\r\n\r\n%2")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

std::optional<QString> Write(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush())
        return std::nullopt;
    return CannotWriteMessage(fileName, file.errorString());
}

std::optional<QString> Write(const QString &fileName, const std::function<bool(QIODevice &)> &writer)
{
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && writer(file) && file.flush())
        return std::nullopt;
    return CannotWriteMessage(fileName, file.errorString());
}

} // namespace ExportFile
