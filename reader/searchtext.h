// SearchText: the search words of the navigator's search and how they are found in a text.
#pragma once

#include <QString>
#include <QStringList>

namespace SearchText {

// The typed text trimmed, one word per blank: two blanks in a row give an empty word, which is never found.
QStringList SearchWords(const QString &typed);
// Every character upper-cased on its own, so that positions in the result are those of the text.
QString upperCased(const QString &text);
// Whether an occurrence of length characters at position ends a word: it starts at the text's last character,
// or what follows it is the end of the text or no part of a word (a blank, a line break, any punctuation or
// sign; an apostrophe or hyphen only when no letter or digit follows it). Its start is not tested: "cat" ends
// "concat." and "concat:".
bool endsWord(const QString &text, qsizetype position, qsizetype length);
// The all-words test on an upper-cased text: every word occurs as a word end somewhere in it (at any of its
// occurrences); the position of the first word's first such occurrence, or -1.
qsizetype allWordsAt(const QString &upperText, const QStringList &upperWords);
// The any-word test: the first word in list order that occurs at or after from gives its first such position
// (ends not tested); -1 when none does.
qsizetype anyWordAt(const QString &upperText, const QStringList &upperWords, qsizetype from);
// The 50 characters from position, CR as a blank, LF dropped, trimmed, with "..." after, and before when the
// position is not the text's start.
QString excerptAt(const QString &text, qsizetype position);

} // namespace SearchText
