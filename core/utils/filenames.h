// File-name routines: data files, picture files, names taken from URLs, file sizes.
#pragma once

#include <QString>

// The extension ".qbx", in any capitals.
bool IsDataFileName(const QString &fileName);
// The file-name part of a URL or path: what follows its last slash, backslash or colon.
QString UrlFileName(const QString &url);
// The text without / | \ < > ? * : and double quotes.
QString RemoveInvalidFileNameChars(const QString &text);
// A file name made from a URL: its file-name part without invalid characters, at most 200 characters.
QString SafeFileNameFromUrl(const QString &url);
// Whether the file name that SafeFileNameFromUrl makes has a picture extension.
bool IsImageFileName(const QString &fileNameOrUrl);
// The size in bytes, 0 when the file does not exist.
qint64 FileSizeOf(const QString &fileName);
