// TSpellingTable: every spelling met while indexing, once, with what the index made of it.
#pragma once

#include <QStringView>
#include <cstdint>
#include <vector>

// A hash table over the spellings' characters kept one after another: a look-up compares a stored hash before any
// character, and nothing is allocated for a spelling met before.
class TSpellingTable
{
public:
    // What the index keeps of a spelling: its word id and the slot of its places, or id 0 when it is not kept.
    struct KeptWord
    {
        int64_t id = 0;
        int slot = -1;
    };

    const KeptWord *find(QStringView spelling) const;
    void insert(QStringView spelling, const KeptWord &kept);
    void clear();

private:
    struct Spelling
    {
        uint32_t hash;
        uint32_t start;
        uint32_t length;
        KeptWord kept;
    };
    static uint32_t hashOf(QStringView spelling);
    bool holds(const Spelling &entry, uint32_t hash, QStringView spelling) const;
    void grow();

    std::vector<uint32_t> m_buckets; // index into m_spellings + 1; 0 for an empty bucket
    std::vector<Spelling> m_spellings;
    std::vector<char16_t> m_characters;
};
