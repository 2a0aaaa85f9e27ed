// ExportFile: writing an exported file whole, and the message that names a file that could not be written.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace ExportFile {

QString CannotWriteMessage(const QString &fileName, const QString &reason);
// The file replaced by the bytes; the message when it could not be written.
std::optional<QString> Write(const QString &fileName, const QByteArray &bytes);

} // namespace ExportFile
