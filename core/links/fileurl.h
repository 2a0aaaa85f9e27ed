// File URLs of links: the path a "file:///" link names, and the link that names a chosen file.
#pragma once

#include <QString>

// The path a file URL names: "file:///" in any letter case is taken away and "%" escapes are decoded (as UTF-8,
// or as the Windows code page when the bytes are no UTF-8). What is left is an absolute path here (the "/" of
// "file:///" kept in front), or a drive path as the Windows program wrote it ("file:///C|/My%20Docs/a.txt" gives "C:\My
// Docs\a.txt"). A "%" without two hexadecimal digits stays as written; a text without "file:///" comes back unchanged.
QString FileUrlToPath(const QString &text);

// The file URL of an absolute path, with every character but letters, digits, "-", ".", "_", "~" and "/" escaped,
// so that FileUrlToPath gives the path back exactly.
QString PathToFileUrl(const QString &path);
