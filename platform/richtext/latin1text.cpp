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

// The bytes a character of a term may be in the text: one with case, one or two without.
struct ByteChoice
{
    uchar one = 0;
    uchar other = 0;
};

// The first place at or after from where a term of length bytes stands: candidates are the places where its first and
// last bytes can stand, sixteen at a time where the processor can; matchesAt compares each.
template <typename MatchesAt>
qsizetype findTerm(const uchar *text, qsizetype count, qsizetype length, qsizetype from, ByteChoice first,
    ByteChoice last, MatchesAt matchesAt)
{
    qsizetype at = from;
#if defined(__SSE2__)
    const __m128i firstOne = _mm_set1_epi8(char(first.one)), firstOther = _mm_set1_epi8(char(first.other));
    const __m128i lastOne = _mm_set1_epi8(char(last.one)), lastOther = _mm_set1_epi8(char(last.other));
    for (; at + length - 1 + 16 <= count; at += 16) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at + length - 1));
        const __m128i startFits = _mm_or_si128(_mm_cmpeq_epi8(starts, firstOne), _mm_cmpeq_epi8(starts, firstOther));
        const __m128i endFits = _mm_or_si128(_mm_cmpeq_epi8(ends, lastOne), _mm_cmpeq_epi8(ends, lastOther));
        for (unsigned candidates = unsigned(_mm_movemask_epi8(_mm_and_si128(startFits, endFits))); candidates != 0;
             candidates &= candidates - 1) {
            const qsizetype candidate = at + std::countr_zero(candidates);
            if (matchesAt(text + candidate))
                return candidate;
        }
    }
#endif
    for (; at + length <= count; ++at) {
        if (matchesAt(text + at))
            return at;
    }
    return -1;
}

qsizetype indexOfFolded(const uchar *text, qsizetype count, const QVarLengthArray<char16_t, 256> &term, qsizetype from)
{
    ByteChoice first, last;
    if (!bytesFoldingTo(term.front(), first.one, first.other) || !bytesFoldingTo(term.back(), last.one, last.other))
        return -1;
    return findTerm(text, count, term.size(), from, first, last,
        [&](const uchar *place) { return foldedMatchAt(place, term.data(), term.size()); });
}

qsizetype indexOfExact(const uchar *text, qsizetype count, const QVarLengthArray<uchar, 256> &term, qsizetype from)
{
    const ByteChoice first { term.front(), term.front() };
    const ByteChoice last { term.back(), term.back() };
    return findTerm(text, count, term.size(), from, first, last,
        [&](const uchar *place) { return std::memcmp(place, term.data(), size_t(term.size())) == 0; });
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
    QVarLengthArray<uchar, 256> needle(term.size());
    narrow(term, reinterpret_cast<char *>(needle.data()));
    return indexOfExact(reinterpret_cast<const uchar *>(text), count, needle, from);
}

} // namespace Latin1Text
