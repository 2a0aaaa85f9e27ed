// countSyllables: the syllable estimate of one word used by the readability formulas.
#include "dialogs/statistics/syllablecount.h"

#include <QString>

namespace {

// Estimates syllables by counting the breaks inside a word and adding one. countSyllables walks
// the letters and hands each consonant, with its two neighbours, to consonantDecision, which
// passes consonant pairs on to consonantBeforeConsonant; hyphens and pairs of strong vowels are
// judged in the loop itself. The letter tests scan a list up to its terminating zero, so a list
// without one would be read past its end.
bool isOneOf(QChar c, const char16_t *letters)
{
    for (const char16_t *letter = letters; *letter; ++letter)
        if (c.unicode() == *letter)
            return true;
    return false;
}

bool isConsonant(QChar c)
{
    return isOneOf(c, u"BCDFGHJKLMNPQRSTVWXYZ\u00D1bcdfghjklmnpqrstvwxyz\u00F1");
}

bool isVowel(QChar c)
{
    return isOneOf(c, u"AEIOU\u00C1\u00C9\u00CD\u00D3\u00DA\u00DCaeiou\u00E1\u00E9\u00ED\u00F3\u00FA\u00FC");
}

bool isStrongVowel(QChar c)
{
    return isOneOf(c, u"AEO\u00C1\u00C9\u00CD\u00D3\u00DAaeo\u00E1\u00E9\u00ED\u00F3\u00FA");
}

bool isLetterIn(QChar c, const char16_t *upperLetters)
{
    return isOneOf(c.toUpper(), upperLetters);
}

enum class BreakAt { None, Before, After };

// A consonant followed by another one: which consonant clusters stay together with the next syllable.
BreakAt consonantBeforeConsonant(QChar prev, QChar cur, QChar next)
{
    // Without a vowel before it the cluster opens the word or follows another consonant, so the
    // "tr" of "tres" adds no break.
    if (!isVowel(prev))
        return BreakAt::None;
    const QChar nextUpper = next.toUpper();
    if (nextUpper == u'R')
        return isLetterIn(cur, u"BCDFGKPRTV") ? BreakAt::Before : BreakAt::After;
    if (nextUpper == u'L')
        return isLetterIn(cur, u"BCDFGKLPTV") ? BreakAt::Before : BreakAt::After;
    if (nextUpper == u'H')
        return isLetterIn(cur, u"CPS") ? BreakAt::Before : BreakAt::After;
    return BreakAt::After;
}

BreakAt consonantDecision(QChar prev, QChar cur, QChar next)
{
    if (isVowel(next))
        return isVowel(prev) ? BreakAt::Before : BreakAt::None;
    // Has to be tested before the general rule, which gives no break here because the letter
    // before the S is no vowel.
    if (isLetterIn(cur, u"S") && isLetterIn(prev, u"N") && isConsonant(next))
        return BreakAt::After;
    if (isConsonant(next))
        return consonantBeforeConsonant(prev, cur, next);
    return BreakAt::None;
}

} // namespace

int countSyllables(QStringView word)
{
    // The spaces give the first and last letters a neighbour that is neither vowel nor consonant.
    const QString padded = QLatin1Char(' ') + word.toString() + QLatin1Char(' ');
    // Positions are 1-based as in the padded text: the word's letters are 2 .. length - 1.
    const auto at = [&padded](qsizetype position) { return padded.at(position - 1); };
    int breaks = 0;
    qsizetype lastBreak = 0;
    for (qsizetype i = 2; i <= padded.size() - 1; ++i) {
        const QChar prev = at(i - 1), cur = at(i), next = at(i + 1);
        BreakAt decision = BreakAt::None;
        if (isConsonant(cur)) {
            decision = consonantDecision(prev, cur, next);
        } else if (cur == u'-') {
            ++breaks;
            ++i;
            lastBreak = i;
            continue;
        } else if (isStrongVowel(cur) && isStrongVowel(prev)) {
            decision = BreakAt::Before;
        }
        if (decision == BreakAt::Before) {
            ++breaks;
            lastBreak = i;
        } else if (decision == BreakAt::After) {
            // The next consonant opens the new syllable and is skipped: in "canto" the N breaks
            // after itself and the walk goes on at the O.
            ++i;
            ++breaks;
            lastBreak = i;
        }
    }
    const qsizetype lastLetter = padded.size() - 1;
    // A break that leaves just a final consonant makes no syllable: "test" breaks after the S, but
    // the lone T is not counted and the result is 1.
    if (breaks > 0 && lastBreak == lastLetter && isConsonant(at(lastLetter)))
        return breaks;
    return breaks + 1;
}
