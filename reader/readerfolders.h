// The reader's names and folders: its program name and the user's folders by their old index numbers.
#pragma once

#include <QString>

// The running program file's name without folder and extension, case as on disk.
QString ProgramName();
// The program name of a program file name.
QString ProgramNameOf(const QString &programFileName);
// The running program file's name with its extension.
QString ProgramFileName();
// The user's folder of the index (0 desktop, 4 documents, 5 application data, 6 fonts, 10 cache, 16 local
// application data, 19 the temporary folder; the indexes of folders this system does not have give an empty
// text). A non-empty result ends with a "/".
QString SpecialFolderPath(int index);
// The folder name below the application-data folder, created with its parents when create is set; the path
// (ending with "/") when the folder exists afterwards, else empty.
QString AppDataSubFolder(const QString &name, bool create);
