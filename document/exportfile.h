// ExportFile: writing an exported file whole, and the message that names a file that could not be written.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

namespace ExportFile {

QString CannotWriteMessage(const QString &fileName, const QString &reason);
// The file replaced by the bytes; the message when it could not be written.
std::optional<QString> Write(const QString &fileName, const QByteArray &bytes);
// The file replaced by what the writer puts into it piece by piece; the writer returns false when a piece could
// not be written.
std::optional<QString> Write(const QString &fileName, const std::function<bool(QIODevice &)> &writer);

} // namespace ExportFile
