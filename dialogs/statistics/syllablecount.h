// countSyllables: the syllable estimate of one word used by the readability formulas.
#pragma once

#include <QStringView>

// Breaks the word between its letters by Spanish and English consonant and vowel rules over the Latin letters
// (the accented vowels and Ñ included); a word of any other script has no break and counts one syllable.
int countSyllables(QStringView word);
