// TWordPlaces: for each word of the index, the notes holding it with its count and first and last place there.
#pragma once

#include "reader/placechains.h"

#include <QHash>
#include <cstdint>
#include <unordered_map>
#include <vector>

// A note the ranked search found, with its score (higher ranks first).
struct TRankedNote
{
    int32_t noteId = 0;
    qint64 score = 0;

    bool operator==(const TRankedNote &) const = default;
};

// Kept beside the occurrence table, so that a search reads a few short lists instead of grouping the table.
class TWordPlaces
{
public:
    // The slot of a word's list, made on first use; slots are dense and serve recordPlace.
    int slotOf(qint64 wordId);
    // The word stands at the place of the note. A note's places usually come together; any order is kept right.
    // Places beyond the 32-bit range (none that an index of ours holds) count as its ends.
    void recordPlace(int slot, int32_t noteId, qint64 place);
    void clear();

    // The notes holding every word, in the order of their ids, at most limit. A note's score is
    // |n1 x ... x nk x (first place of word 1 - last place of word 2)|, for one word n x its first place, where ni
    // counts word i in the note; it saturates at the largest 64-bit value. Nothing for a word without places.
    std::vector<TRankedNote> rank(const std::vector<qint64> &wordIds, int limit) const;

private:
    // A searched word's notes, ordered by note id, each once; made again when the word has gained notes.
    struct SearchedList
    {
        std::vector<TNotePlaces> notes;
        uint32_t madeFrom = 0; // notes of the chain it was made from
    };
    const std::vector<TNotePlaces> *notesOf(qint64 wordId) const;
    // Moves the note being gathered into the words' chains.
    void closeNote() const;
    static void order(std::vector<TNotePlaces> &notes);

    QHash<qint64, int> m_slots;
    mutable TPlaceChains m_chains;
    // By slot; a search holds on to several lists at once, which a node-based map leaves in place.
    mutable std::unordered_map<int, SearchedList> m_searched;
    // The places of the note being gathered, per slot (count 0: the word is not in it), and the slots it has.
    mutable std::vector<TNotePlaces> m_note;
    mutable std::vector<int> m_noteSlots;
};
