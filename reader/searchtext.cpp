// The search words and the tests that find them in a text.
#include "reader/searchtext.h"

#include "platform/richtext/richwords.h"

#include <cstdint>
#include <cstring>

namespace SearchText {

namespace {

// Cut before CR, LF and outer blanks are dealt with, so an excerpt can hold fewer characters than
// this.
constexpr qsizetype ExcerptLength = 50;

char16_t upperCasedUnit(char16_t unit)
{
    // QChar::toUpper maps one unit to one unit, so a sharp s stays as it is instead of becoming
    // two letters and shifting positions.
    if (unit >= 0x80)
        return QChar(unit).toUpper().unicode();
    // The cast makes units below 'a' wrap round to large values: 'A' gives 0xFFE0, which is not
    // below 26, so it stays.
    return char16_t(unit - (char16_t(unit - u'a') < 26 ? u'a' - u'A' : 0));
}

// Four UTF-16 units at once in one 64-bit word: when all are ASCII, a to z are found without a carry between
// them, since adding 0x1F lifts just 'a' and above to 0x80 and adding 0x05 just what lies above 'z'.
constexpr qsizetype AsciiLanes = 4;

void upperCaseLanes(char16_t *units)
{
    constexpr uint64_t Lanes = 0x0001000100010001;
    uint64_t word = 0;
    std::memcpy(&word, units, sizeof word);
    // Any unit of 0x80 or above sends all four through the single-unit path, since the sums below
    // would carry.
    if ((word & (Lanes * 0xFF80)) != 0) {
        for (qsizetype lane = 0; lane < AsciiLanes; ++lane)
            units[lane] = upperCasedUnit(units[lane]);
        return;
    }
    // For 'a' the sums are 0x80 and 0x66, so bit 0x80 differs; for '{' they are 0x9A and 0x80, so
    // it does not. Shifted right by 2, the bit is 0x20, the distance between the cases.
    const uint64_t lowerCase = ((word + Lanes * (0x80 - 'a')) ^ (word + Lanes * (0x80 - 'z' - 1))) & (Lanes * 0x80);
    word -= lowerCase >> 2;
    std::memcpy(units, &word, sizeof word);
}

} // namespace

QStringList SearchWords(const QString &typed)
{
    const QString trimmed = typed.trimmed();
    // Splitting an empty string would give one empty word, not an empty list.
    if (trimmed.isEmpty())
        return {};
    return trimmed.split(u' ');
}

QString upperCased(const QString &text)
{
    QString upper = text;
    char16_t *characters = reinterpret_cast<char16_t *>(upper.data());
    const qsizetype size = upper.size();
    qsizetype at = 0;
    // Ten characters take two blocks of four, then two single steps.
    for (; at + AsciiLanes <= size; at += AsciiLanes)
        upperCaseLanes(characters + at);
    for (; at < size; ++at)
        characters[at] = upperCasedUnit(characters[at]);
    return upper;
}

bool endsWord(const QString &text, qsizetype position, qsizetype length)
{
    if (position >= text.size() - 1)
        return true;
    const qsizetype after = position + length;
    return after >= text.size() || !RichWords::isWordLetter(text, after);
}

qsizetype allWordsAt(const QString &upperText, const QStringList &upperWords)
{
    qsizetype first = -1;
    for (const QString &word : upperWords) {
        // indexOf finds an empty word everywhere, so it is refused here.
        if (word.isEmpty())
            return -1;
        qsizetype found = upperText.indexOf(word);
        // In "CATTLE CAT" the "CAT" at 0 is rejected and the one at 7 accepted.
        while (found >= 0 && !endsWord(upperText, found, word.size()))
            found = upperText.indexOf(word, found + 1);
        if (found < 0)
            return -1;
        if (first < 0)
            first = found;
    }
    return first;
}

qsizetype anyWordAt(const QString &upperText, const QStringList &upperWords, qsizetype from)
{
    for (const QString &word : upperWords) {
        if (word.isEmpty())
            continue;
        const qsizetype found = upperText.indexOf(word, from);
        if (found >= 0)
            return found;
    }
    return -1;
}

QString excerptAt(const QString &text, qsizetype position)
{
    QString excerpt = text.mid(position, ExcerptLength);
    excerpt.replace(u'\r', u' ');
    excerpt.remove(u'\n');
    excerpt = excerpt.trimmed() + QStringLiteral("...");
    return position == 0 ? excerpt : QStringLiteral("...") + excerpt;
}

} // namespace SearchText
