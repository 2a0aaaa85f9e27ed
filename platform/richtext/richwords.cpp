// RichWords: word boundaries by letters, digits and inner apostrophes and hyphens.
#include "richwords.h"

namespace {

// Most text is ASCII, whose letters and digits need no look-up in the character tables.
bool isAsciiLetterOrDigit(char16_t character)
{
    // OR with 0x20 folds capitals onto small letters, and the unsigned cast turns a value below
    // the range into a huge number, so one comparison checks both ends: 'Q' gives 16, '@' gives -1
    // and fails.
    return unsigned((character | 0x20) - 'a') < 26u || unsigned(character - '0') < 10u;
}

bool isLetterOrNumberAt(QStringView text, qsizetype index)
{
    if (index < 0 || index >= text.size())
        return false;
    const QChar character = text[index];
    if (character.unicode() < 0x80)
        return isAsciiLetterOrDigit(character.unicode());
    // Either half of a surrogate pair answers for the whole code point, so a word never starts or
    // ends inside a pair. An unpaired half falls through to the last line, where it is no letter.
    if (character.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(character, text[index + 1]));
    if (character.isLowSurrogate() && index > 0 && text[index - 1].isHighSurrogate())
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(text[index - 1], character));
    return character.isLetterOrNumber();
}

bool isInnerMark(QChar character)
{
    return character == QLatin1Char('\'') || character == QLatin1Char('-');
}

// isWordLetter with ASCII's letters, digits and other signs answered on the spot (the walk over a whole text).
bool isWordLetterInText(QStringView text, qsizetype index)
{
    // Reads without a range check, so the caller keeps index inside the text.
    const char16_t character = text[index].unicode();
    if (character < 0x80 && character != u'\'' && character != u'-')
        return isAsciiLetterOrDigit(character);
    return RichWords::isWordLetter(text, index);
}

} // namespace

bool RichWords::isWordLetter(QStringView text, qsizetype index)
{
    if (isLetterOrNumberAt(text, index))
        return true;
    if (index < 0 || index >= text.size() || !isInnerMark(text[index]))
        return false;
    // The neighbours must be letters or digits themselves, not marks: "don't" is one word, while
    // "a--b" gives "a" and "b".
    return isLetterOrNumberAt(text, index - 1) && isLetterOrNumberAt(text, index + 1);
}

void RichWords::forEachWord(QStringView text, const std::function<void(qsizetype, qsizetype)> &found)
{
    qsizetype index = 0;
    while (index < text.size()) {
        if (!isWordLetterInText(text, index)) {
            ++index;
            continue;
        }
        const qsizetype start = index;
        // The character at start already passed the test, so the run is at least one long and
        // found never gets an empty word.
        while (index < text.size() && isWordLetterInText(text, index))
            ++index;
        found(start, index - start);
    }
}

void RichWords::wordAt(QStringView text, qsizetype index, qsizetype *start, qsizetype *length)
{
    *start = index;
    *length = 0;
    if (!isWordLetter(text, index))
        return;
    qsizetype first = index;
    while (first > 0 && isWordLetter(text, first - 1))
        --first;
    qsizetype end = index;
    while (end < text.size() && isWordLetter(text, end))
        ++end;
    *start = first;
    *length = end - first;
}
