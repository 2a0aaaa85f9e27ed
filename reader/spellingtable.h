// TSpellingTable: every spelling met while indexing, once, with what the index made of it.
#pragma once

#include <QStringView>
#include <cstdint>
#include <vector>

// A hash table over the spellings' characters kept one after another: a look-up compares the hash kept in the bucket
// before it reads a spelling, and nothing is allocated for a spelling met before.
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
        uint32_t start;
        uint32_t length;
        KeptWord kept;
    };
    struct Bucket
    {
        uint32_t hash;
        uint32_t index; // into m_spellings + 1; 0 for an empty bucket
    };
    static uint32_t hashOf(QStringView spelling);
    bool holds(const Spelling &entry, QStringView spelling) const;
    void place(uint32_t hash, uint32_t index);
    void grow();

    std::vector<Bucket> m_buckets;
    std::vector<Spelling> m_spellings;
    std::vector<char16_t> m_characters;
};
