// WordListFile: word lists kept one word a line in UTF-8 files of the program folder.
#pragma once

#include <QString>
#include <QStringList>

class ProgramFolder;

namespace WordListFile {

// The lines of the file, trimmed, without empty ones; empty when there is no such file.
QStringList read(const ProgramFolder &folder, const QString &path);
// Writes the lines through a temporary file into the user's overlay; false when that fails.
bool write(const ProgramFolder &folder, const QString &path, const QStringList &lines);

} // namespace WordListFile
