// The spelling table: open addressing over a power-of-two number of buckets.
#include "reader/spellingtable.h"

#include <algorithm>

// Stores each spelling's characters in one long array and finds them again through buckets probed
// one after the other from the hash. insert appends the characters and an entry, then place puts
// the entry's number in the first free bucket; find walks the same path. insert does not look for
// the spelling first, so call it only after find has returned null.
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

bool TSpellingTable::holds(const Spelling &entry, QStringView spelling) const
{
    return entry.length == uint32_t(spelling.size())
        && std::equal(spelling.utf16(), spelling.utf16() + spelling.size(), m_characters.data() + entry.start);
}

// The pointer points into m_spellings and holds only until the next insert or clear.
const TSpellingTable::KeptWord *TSpellingTable::find(QStringView spelling) const
{
    if (m_buckets.empty())
        return nullptr;
    const uint32_t hash = hashOf(spelling);
    const size_t mask = m_buckets.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Bucket &bucket = m_buckets[at];
        // An empty bucket ends the search: entries are never removed singly, and insert keeps at
        // least half the buckets empty.
        if (bucket.index == 0)
            return nullptr;
        if (bucket.hash == hash && holds(m_spellings[bucket.index - 1], spelling))
            return &m_spellings[bucket.index - 1].kept;
    }
}

void TSpellingTable::insert(QStringView spelling, const KeptWord &kept)
{
    // With 1024 buckets the 513th spelling doubles them; the first insert makes the 1024.
    if ((m_spellings.size() + 1) * 2 > m_buckets.size())
        grow();
    m_spellings.push_back({ uint32_t(m_characters.size()), uint32_t(spelling.size()), kept });
    m_characters.insert(m_characters.end(), spelling.utf16(), spelling.utf16() + spelling.size());
    // The size after the push is the entry's index plus one, which leaves 0 for empty buckets.
    place(hashOf(spelling), uint32_t(m_spellings.size()));
}

void TSpellingTable::place(uint32_t hash, uint32_t index)
{
    const size_t mask = m_buckets.size() - 1;
    size_t at = hash & mask;
    while (m_buckets[at].index != 0)
        at = (at + 1) & mask;
    m_buckets[at] = { hash, index };
}

void TSpellingTable::grow()
{
    const std::vector<Bucket> before = std::move(m_buckets);
    m_buckets.assign(std::max<size_t>(1024, before.size() * 2), Bucket { 0, 0 });
    // The mask has changed, so every entry is placed anew from its kept hash, without reading its
    // characters.
    for (const Bucket &bucket : before) {
        if (bucket.index != 0)
            place(bucket.hash, bucket.index);
    }
}

void TSpellingTable::clear()
{
    m_buckets.clear();
    m_spellings.clear();
    m_characters.clear();
}
