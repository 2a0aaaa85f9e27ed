// TWordPlaces: for each word of the index, the notes holding it with its count and first and last place there.
#pragma once

#include <QHash>
#include <cstdint>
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
    void recordPlace(int slot, int32_t noteId, qint64 place);
    void clear();

    // The notes holding every word, in the order of their ids, at most limit. A note's score is
    // |n1 x ... x nk x (first place of word 1 - last place of word 2)|, for one word n x its first place, where ni
    // counts word i in the note; it saturates at the largest 64-bit value. Nothing for a word without places.
    std::vector<TRankedNote> rank(const std::vector<qint64> &wordIds, int limit) const;

private:
    struct NotePlaces
    {
        int32_t noteId;
        qint64 count;
        qint64 firstPlace;
        qint64 lastPlace;
    };
    struct PlaceList
    {
        std::vector<NotePlaces> notes;
        bool ordered = true; // by note id, each note once
    };
    const std::vector<NotePlaces> *notesOf(qint64 wordId) const;
    // Moves the note being gathered into the words' lists.
    void closeNote() const;
    static void order(PlaceList &list);

    QHash<qint64, int> m_slots;
    // Ordered when first searched.
    mutable std::vector<PlaceList> m_lists;
    // The places of the note being gathered, per slot (count 0: the word is not in it), and the slots it has.
    mutable std::vector<NotePlaces> m_note;
    mutable std::vector<int> m_noteSlots;
};
