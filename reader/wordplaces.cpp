// The word index's places per word and note, and the ranked search over them.
#include "reader/wordplaces.h"

#include <algorithm>
#include <limits>

namespace {

// Gathers, for each word, the notes that hold it, and answers searches for the notes holding
// several words at once. recordPlace collects one note at a time in m_note; when another note
// arrives or a search begins, closeNote appends the gathered entries to the chains. A search goes
// through rank, which asks notesOf for an ordered copy of each word's chain and walks those lists
// together. The copies stay in m_searched until their chain grows. Searches are const yet change
// mutable members, so they must not run alongside each other or recordPlace.
qint64 saturatingProduct(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return std::numeric_limits<qint64>::max();
    return product;
}

qint64 saturatingDifference(qint64 a, qint64 b)
{
    qint64 difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return a < b ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return difference;
}

uint32_t saturatingSum(uint32_t a, uint32_t b)
{
    uint32_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<uint32_t>::max() : sum;
}

qint64 saturatingAbs(qint64 value)
{
    // The smallest 64-bit value has no positive counterpart, so std::abs on it would be undefined.
    return value == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : std::abs(value);
}

int32_t clampedPlace(qint64 place)
{
    return int32_t(std::clamp<qint64>(place, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

int TWordPlaces::slotOf(qint64 wordId)
{
    const auto found = m_slots.constFind(wordId);
    if (found != m_slots.constEnd())
        return found.value();
    const int slot = int(m_note.size());
    m_note.push_back({ 0, 0, 0, 0 });
    m_slots.insert(wordId, slot);
    return slot;
}

void TWordPlaces::recordPlace(int slot, int32_t noteId, qint64 place)
{
    // The slots in m_noteSlots all belong to one note, so the front one speaks for the rest.
    // Coming back to an earlier note adds a second chain entry for it, which order merges.
    if (!m_noteSlots.empty() && m_note[size_t(m_noteSlots.front())].noteId != noteId)
        closeNote();
    const int32_t kept = clampedPlace(place);
    TNotePlaces &note = m_note[size_t(slot)];
    if (note.count == 0) {
        note = { noteId, 1, kept, kept };
        m_noteSlots.push_back(slot);
        return;
    }
    note.count = saturatingSum(note.count, 1);
    note.firstPlace = std::min(note.firstPlace, kept);
    note.lastPlace = std::max(note.lastPlace, kept);
}

void TWordPlaces::closeNote() const
{
    for (const int slot : m_noteSlots) {
        TNotePlaces &note = m_note[size_t(slot)];
        m_chains.append(slot, note);
        // Count 0 makes the next recordPlace start this slot afresh; otherwise the next note's
        // places would be added to this note's.
        note.count = 0;
    }
    m_noteSlots.clear();
}

void TWordPlaces::clear()
{
    m_slots.clear();
    m_chains.clear();
    // Slots start at 0 again after this, so a kept list could pass for another word's if the chain
    // sizes happened to match.
    m_searched.clear();
    m_note.clear();
    m_noteSlots.clear();
}

void TWordPlaces::order(std::vector<TNotePlaces> &notes)
{
    const auto byNote = [](const TNotePlaces &a, const TNotePlaces &b) { return a.noteId < b.noteId; };
    // Matches a repeated id as well as a step back, so 3, 5, 5 goes on to the merge too; only
    // strictly rising ids return untouched.
    const auto sameOrLower = [](const TNotePlaces &a, const TNotePlaces &b) { return a.noteId >= b.noteId; };
    if (std::adjacent_find(notes.begin(), notes.end(), sameOrLower) == notes.end())
        return;
    std::stable_sort(notes.begin(), notes.end(), byNote);
    std::vector<TNotePlaces> merged;
    for (const TNotePlaces &each : notes) {
        if (merged.empty() || merged.back().noteId != each.noteId) {
            merged.push_back(each);
            continue;
        }
        TNotePlaces &note = merged.back();
        note.count = saturatingSum(note.count, each.count);
        note.firstPlace = std::min(note.firstPlace, each.firstPlace);
        note.lastPlace = std::max(note.lastPlace, each.lastPlace);
    }
    notes = std::move(merged);
}

const std::vector<TNotePlaces> *TWordPlaces::notesOf(qint64 wordId) const
{
    const auto found = m_slots.constFind(wordId);
    if (found == m_slots.constEnd())
        return nullptr;
    closeNote();
    const int slot = found.value();
    SearchedList &list = m_searched[slot];
    // The raw chain size is compared, not the length of list.notes, which is shorter once order
    // has merged repeated notes.
    if (list.madeFrom != m_chains.sizeOf(slot)) {
        list.notes = m_chains.notesOf(slot);
        list.madeFrom = m_chains.sizeOf(slot);
        order(list.notes);
    }
    return &list.notes;
}

std::vector<TRankedNote> TWordPlaces::rank(const std::vector<qint64> &wordIds, int limit) const
{
    std::vector<const std::vector<TNotePlaces> *> lists;
    for (const qint64 wordId : wordIds) {
        const std::vector<TNotePlaces> *notes = notesOf(wordId);
        if (!notes)
            return {};
        lists.push_back(notes);
    }
    if (lists.empty())
        return {};
    // Walks the first word's notes and finds each in the other lists, all ordered by note id.
    std::vector<std::vector<TNotePlaces>::const_iterator> at;
    for (const auto *notes : lists)
        at.push_back(notes->begin());
    std::vector<TRankedNote> ranked;
    for (const TNotePlaces &first : *lists.front()) {
        qint64 countProduct = first.count;
        qint64 lastOfSecond = 0;
        bool inEvery = true;
        for (size_t word = 1; word < lists.size() && inEvery; ++word) {
            auto &cursor = at[word];
            // The first list's ids rise, so no cursor has to go back and each search resumes where
            // the last one stopped.
            cursor = std::lower_bound(cursor, lists[word]->end(), first.noteId,
                [](const TNotePlaces &note, int32_t id) { return note.noteId < id; });
            inEvery = cursor != lists[word]->end() && cursor->noteId == first.noteId;
            if (!inEvery)
                break;
            countProduct = saturatingProduct(countProduct, cursor->count);
            if (word == 1)
                lastOfSecond = cursor->lastPlace;
        }
        if (!inEvery)
            continue;
        const qint64 distance
            = lists.size() == 1 ? first.firstPlace : saturatingDifference(first.firstPlace, lastOfSecond);
        // Counts 2 and 3 with first place 10 and last place 14 give |6 x -4| = 24. An overflowing
        // product is positive whatever its sign was, which does not matter under the absolute
        // value.
        ranked.push_back({ first.noteId, saturatingAbs(saturatingProduct(countProduct, distance)) });
        if (int(ranked.size()) >= limit)
            break;
    }
    return ranked;
}
