// RichWords: the one definition of a word that select-word, word enumeration, the lexicon and the index use.
#pragma once

#include <QStringView>
#include <functional>

namespace RichWords {

// A word is a maximal run of letters, digits, "'" and "-", where "'" and "-" count only inside a word (between
// two letters or digits).
bool isWordLetter(QStringView text, qsizetype index);
// Calls found(start, length) for every word of the text, in order.
void forEachWord(QStringView text, const std::function<void(qsizetype start, qsizetype length)> &found);
// The word that covers index (start and length), or length 0 when index is not inside a word.
void wordAt(QStringView text, qsizetype index, qsizetype *start, qsizetype *length);

} // namespace RichWords
