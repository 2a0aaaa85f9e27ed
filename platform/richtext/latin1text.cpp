// Latin1Text: the narrowing, widening and finding, sixteen characters at a time where the processor can.
#include "platform/richtext/latin1text.h"

#include <QChar>
#include <QVarLengthArray>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The case folding of each Latin-1 character (µ folds to Greek mu, every other one to a Latin-1 character), and
// for each Latin-1 folding the characters that fold to it: never more than two.
struct FoldTables
{
    std::array<char16_t, 256> folded {};
    std::array<std::array<uchar, 2>, 256> sources {};
    std::array<uchar, 256> sourceCount {};
};

const FoldTables &foldTables()
{
    static const FoldTables tables = [] {
        FoldTables made;
        for (unsigned character = 0; character < 256; ++character) {
            const char16_t folded = char16_t(QChar::toCaseFolded(char32_t(character)));
            made.folded[character] = folded;
            if (folded < 256 && made.sourceCount[folded] < 2)
                made.sources[folded][made.sourceCount[folded]++] = uchar(character);
        }
        return made;
    }();
    return tables;
}

// A term as its characters' case folding; false when some character of it matches no Latin-1 character.
bool foldTerm(QStringView term, QVarLengthArray<char16_t, 256> &folded)
{
    folded.resize(term.size());
    for (qsizetype index = 0; index < term.size(); ++index) {
        const char16_t unit = term.utf16()[index];
        if (QChar::isSurrogate(unit))
            return false; // folds to a character beyond the Basic Multilingual Plane
        folded[index] = char16_t(QChar::toCaseFolded(char32_t(unit)));
    }
    return true;
}

// The (one or two) bytes whose folding is folded; false for none.
bool bytesFoldingTo(char16_t folded, uchar &first, uchar &second)
{
    const FoldTables &tables = foldTables();
    if (folded < 256) {
        const int count = tables.sourceCount[folded];
        if (count == 0)
            return false;
        first = tables.sources[folded][0];
        second = tables.sources[folded][count - 1];
        return true;
    }
    for (unsigned character = 0; character < 256; ++character) {
        if (tables.folded[character] == folded) {
            first = second = uchar(character);
            return true;
        }
    }
    return false;
}

bool foldedMatchAt(const uchar *text, const char16_t *term, qsizetype count)
{
    const std::array<char16_t, 256> &table = foldTables().folded;
    for (qsizetype index = 0; index < count; ++index) {
        if (table[text[index]] != term[index])
            return false;
    }
    return true;
}

// Candidates are the places where the first and the last character of the term can stand; each is then compared.
qsizetype indexOfFolded(const uchar *text, qsizetype count, const QVarLengthArray<char16_t, 256> &term, qsizetype from)
{
    const qsizetype length = term.size();
    uchar firstA = 0, firstB = 0, lastA = 0, lastB = 0;
    if (!bytesFoldingTo(term.front(), firstA, firstB) || !bytesFoldingTo(term.back(), lastA, lastB))
        return -1;
    qsizetype at = from;
#if defined(__SSE2__)
    const __m128i firstOne = _mm_set1_epi8(char(firstA)), firstOther = _mm_set1_epi8(char(firstB));
    const __m128i lastOne = _mm_set1_epi8(char(lastA)), lastOther = _mm_set1_epi8(char(lastB));
    for (; at + length - 1 + 16 <= count; at += 16) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at + length - 1));
        const __m128i startFits = _mm_or_si128(_mm_cmpeq_epi8(starts, firstOne), _mm_cmpeq_epi8(starts, firstOther));
        const __m128i endFits = _mm_or_si128(_mm_cmpeq_epi8(ends, lastOne), _mm_cmpeq_epi8(ends, lastOther));
        for (unsigned candidates = unsigned(_mm_movemask_epi8(_mm_and_si128(startFits, endFits))); candidates != 0;
             candidates &= candidates - 1) {
            const qsizetype candidate = at + std::countr_zero(candidates);
            if (foldedMatchAt(text + candidate, term.data(), length))
                return candidate;
        }
    }
#endif
    for (; at + length <= count; ++at) {
        if (foldedMatchAt(text + at, term.data(), length))
            return at;
    }
    return -1;
}

} // namespace

namespace Latin1Text {

bool fits(QStringView text)
{
    const char16_t *units = text.utf16();
    const qsizetype count = text.size();
    qsizetype index = 0;
    char16_t high = 0;
#if defined(__SSE2__)
    __m128i eightHigh = _mm_setzero_si128();
    for (; index + 8 <= count; index += 8)
        eightHigh = _mm_or_si128(eightHigh, _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + index)));
    // Only the high bytes matter: not zero where a character is beyond Latin-1.
    const __m128i highBytes = _mm_and_si128(eightHigh, _mm_set1_epi16(short(0xFF00)));
    high = _mm_movemask_epi8(_mm_cmpeq_epi8(highBytes, _mm_setzero_si128())) == 0xFFFF ? 0 : 0x100;
#endif
    for (; index < count; ++index)
        high |= units[index];
    return high < 0x100;
}

void widen(const char *latin1, qsizetype count, char16_t *units)
{
    qsizetype index = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; index + 16 <= count; index += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i *>(latin1 + index));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(units + index), _mm_unpacklo_epi8(sixteen, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(units + index + 8), _mm_unpackhi_epi8(sixteen, zero));
    }
#endif
    for (; index < count; ++index)
        units[index] = uchar(latin1[index]);
}

void narrow(QStringView text, char *latin1)
{
    const char16_t *units = text.utf16();
    const qsizetype count = text.size();
    qsizetype index = 0;
#if defined(__SSE2__)
    for (; index + 16 <= count; index += 16) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + index));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + index + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(latin1 + index), _mm_packus_epi16(first, second));
    }
#endif
    for (; index < count; ++index)
        latin1[index] = char(units[index]);
}

qsizetype indexOf(const char *text, qsizetype count, QStringView term, qsizetype from, Qt::CaseSensitivity sensitivity)
{
    if (term.isEmpty() || from < 0 || from > count)
        return -1;
    if (sensitivity == Qt::CaseInsensitive) {
        QVarLengthArray<char16_t, 256> folded;
        if (!foldTerm(term, folded))
            return -1;
        return indexOfFolded(reinterpret_cast<const uchar *>(text), count, folded, from);
    }
    if (!fits(term))
        return -1; // a character no Latin-1 text holds
    QVarLengthArray<char, 256> needle(term.size());
    narrow(term, needle.data());
    // The C library's byte search: several times as fast on these texts as a search of their UTF-16 form.
    const void *found = memmem(text + from, size_t(count - from), needle.data(), size_t(needle.size()));
    return found ? static_cast<const char *>(found) - text : -1;
}

} // namespace Latin1Text
