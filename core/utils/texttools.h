// Small text routines: capitals after delimiters, quoted fields, the n-th occurrence, unique names.
#pragma once

#include <QString>
#include <QStringList>

// The first character and every character after one of the delimiters in upper case, every other letter A-Z
// in lower case.
QString CapitalizeWords(const QString &text, const QString &delimiters);

// Fields between delimiters; a double quote switches quoting on and off and is dropped, a delimiter inside
// quotes is kept. Empty fields count, except an empty last one.
QStringList SplitQuoted(const QString &text, QChar delimiter);

// The 1-based position of the n-th occurrence of part in text: counted from the start for n > 0 (the text's
// length + 1 when there are fewer), from the end for n < 0 (0 when there are fewer); 0 for n = 0.
qsizetype PosOfOccurrence(const QString &part, const QString &text, int n);

// The text followed by the 32 hexadecimal digits of a new GUID.
QString AppendGuidChars(const QString &text);
