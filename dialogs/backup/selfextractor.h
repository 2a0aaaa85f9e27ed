// SelfExtractor: turns a ZIP archive into a self-restoring one: a shell script with the archive behind it.
#pragma once

#include <QString>
#include <optional>

namespace SelfExtractor {

// The script: it cuts the archive out of itself and unpacks it with 7z into the folder given as its argument
// or else the source folder, asking before it overwrites a file; it says which tool it lacks.
QByteArray script(const QString &defaultFolder);
// Writes the script and the archive to target (mode 0755); the reason when it could not.
std::optional<QString> convert(const QString &zipPath, const QString &target, const QString &defaultFolder);

} // namespace SelfExtractor
