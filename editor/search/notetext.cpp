// TNoteText: the kept characters, searched as they are kept.
#include "editor/search/notetext.h"

#include <QVarLengthArray>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

TNoteText::TNoteText(std::shared_ptr<const void> owner, const void *data, qsizetype size, bool latin1)
    : m_owner(std::move(owner))
    , m_data(data)
    , m_size(size)
    , m_latin1(latin1)
{
}

TNoteText TNoteText::borrowed(QStringView text)
{
    return TNoteText(nullptr, text.data(), text.size(), false);
}

QString TNoteText::toString() const
{
    if (m_latin1)
        return QString::fromLatin1(static_cast<const char *>(m_data), m_size);
    return QStringView(static_cast<const QChar *>(m_data), m_size).toString();
}

QStringView TNoteText::view(QString &room) const
{
    if (!m_latin1)
        return QStringView(static_cast<const QChar *>(m_data), m_size);
    room.resize(m_size);
    widen(static_cast<const char *>(m_data), m_size, reinterpret_cast<char16_t *>(room.data()));
    return room;
}

qsizetype TNoteText::indexOf(QStringView term, qsizetype from) const
{
    if (term.isEmpty() || from < 0 || from > m_size)
        return -1;
    if (!m_latin1)
        return QStringView(static_cast<const QChar *>(m_data), m_size).indexOf(term, from, Qt::CaseSensitive);
    if (!fitsLatin1(term))
        return -1; // a character no Latin-1 text holds
    QVarLengthArray<char, 256> needle(term.size());
    narrow(term, needle.data());
    const char *text = static_cast<const char *>(m_data);
    // The C library's byte search: several times as fast on these texts as a search of their UTF-16 form.
    const void *found = memmem(text + from, size_t(m_size - from), needle.data(), size_t(needle.size()));
    return found ? static_cast<const char *>(found) - text : -1;
}

// Both eight characters at a time where the processor can.
bool TNoteText::fitsLatin1(QStringView text)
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

void TNoteText::widen(const char *latin1, qsizetype count, char16_t *units)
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

void TNoteText::narrow(QStringView text, char *latin1)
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
