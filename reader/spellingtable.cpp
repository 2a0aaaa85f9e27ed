// The spelling table: open addressing over a power-of-two number of buckets.
#include "reader/spellingtable.h"

#include <algorithm>

uint32_t TSpellingTable::hashOf(QStringView spelling)
{
    // FNV-1a over the UTF-16 units.
    uint32_t hash = 2166136261u;
    for (const QChar c : spelling) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

bool TSpellingTable::holds(const Spelling &entry, uint32_t hash, QStringView spelling) const
{
    return entry.hash == hash && entry.length == uint32_t(spelling.size())
        && std::equal(spelling.begin(), spelling.end(), m_characters.begin() + entry.start,
            [](QChar a, char16_t b) { return a.unicode() == b; });
}

const TSpellingTable::KeptWord *TSpellingTable::find(QStringView spelling) const
{
    if (m_buckets.empty())
        return nullptr;
    const uint32_t hash = hashOf(spelling);
    const size_t mask = m_buckets.size() - 1;
    for (size_t bucket = hash & mask;; bucket = (bucket + 1) & mask) {
        const uint32_t index = m_buckets[bucket];
        if (index == 0)
            return nullptr;
        const Spelling &entry = m_spellings[index - 1];
        if (holds(entry, hash, spelling))
            return &entry.kept;
    }
}

void TSpellingTable::insert(QStringView spelling, const KeptWord &kept)
{
    if ((m_spellings.size() + 1) * 2 > m_buckets.size())
        grow();
    const uint32_t hash = hashOf(spelling);
    m_spellings.push_back({ hash, uint32_t(m_characters.size()), uint32_t(spelling.size()), kept });
    for (const QChar c : spelling)
        m_characters.push_back(c.unicode());
    const size_t mask = m_buckets.size() - 1;
    size_t bucket = hash & mask;
    while (m_buckets[bucket] != 0)
        bucket = (bucket + 1) & mask;
    m_buckets[bucket] = uint32_t(m_spellings.size());
}

void TSpellingTable::grow()
{
    m_buckets.assign(std::max<size_t>(1024, m_buckets.size() * 2), 0);
    const size_t mask = m_buckets.size() - 1;
    for (size_t index = 0; index < m_spellings.size(); ++index) {
        size_t bucket = m_spellings[index].hash & mask;
        while (m_buckets[bucket] != 0)
            bucket = (bucket + 1) & mask;
        m_buckets[bucket] = uint32_t(index + 1);
    }
}

void TSpellingTable::clear()
{
    m_buckets.clear();
    m_spellings.clear();
    m_characters.clear();
}
