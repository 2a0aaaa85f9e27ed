// ExportFile: writing an exported file whole, and the message that names a file that could not be written.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

namespace ExportFile {

QString CannotWriteMessage(const QString &fileName, const QString &reason);
// Why a write to the file failed: the system's reason, or, when it gives none (a disk that fills up takes the first
// part of a write without one), that only part of it was written.
QString WriteFailureReason(const QFileDevice &file);
// Everything written to the file reached the disk. A disk that fills up takes the first part of a write without an
// error: the flush fails, or the file on disk is shorter than what was written.
bool WrittenWhole(QFileDevice &file);
// The file replaced by the bytes, only once they are all written (a failed write leaves the file as it was);
// the message when it could not be written.
std::optional<QString> Write(const QString &fileName, const QByteArray &bytes);
// The file replaced by what the writer puts into it piece by piece; the writer returns false when a piece could
// not be written.
std::optional<QString> Write(const QString &fileName, const std::function<bool(QIODevice &)> &writer);

} // namespace ExportFile
