// The word index's places per word and note, and the ranked search over them.
#include "reader/wordplaces.h"

#include <algorithm>
#include <limits>

namespace {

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

qint64 saturatingAbs(qint64 value)
{
    return value == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : std::abs(value);
}

} // namespace

int TWordPlaces::slotOf(qint64 wordId)
{
    const auto found = m_slots.constFind(wordId);
    if (found != m_slots.constEnd())
        return found.value();
    const int slot = int(m_lists.size());
    m_lists.emplace_back();
    m_note.push_back({ 0, 0, 0, 0 });
    m_slots.insert(wordId, slot);
    return slot;
}

void TWordPlaces::recordPlace(int slot, int32_t noteId, qint64 place)
{
    if (!m_noteSlots.empty() && m_note[size_t(m_noteSlots.front())].noteId != noteId)
        closeNote();
    NotePlaces &note = m_note[size_t(slot)];
    if (note.count == 0) {
        note = { noteId, 1, place, place };
        m_noteSlots.push_back(slot);
        return;
    }
    ++note.count;
    note.firstPlace = std::min(note.firstPlace, place);
    note.lastPlace = std::max(note.lastPlace, place);
}

void TWordPlaces::closeNote() const
{
    for (const int slot : m_noteSlots) {
        NotePlaces &note = m_note[size_t(slot)];
        PlaceList &list = m_lists[size_t(slot)];
        if (!list.notes.empty() && list.notes.back().noteId >= note.noteId)
            list.ordered = false;
        list.notes.push_back(note);
        note.count = 0;
    }
    m_noteSlots.clear();
}

void TWordPlaces::clear()
{
    m_slots.clear();
    m_lists.clear();
    m_note.clear();
    m_noteSlots.clear();
}

void TWordPlaces::order(PlaceList &list)
{
    if (list.ordered)
        return;
    std::stable_sort(list.notes.begin(), list.notes.end(),
        [](const NotePlaces &a, const NotePlaces &b) { return a.noteId < b.noteId; });
    std::vector<NotePlaces> merged;
    for (const NotePlaces &each : list.notes) {
        if (merged.empty() || merged.back().noteId != each.noteId) {
            merged.push_back(each);
            continue;
        }
        NotePlaces &note = merged.back();
        note.count += each.count;
        note.firstPlace = std::min(note.firstPlace, each.firstPlace);
        note.lastPlace = std::max(note.lastPlace, each.lastPlace);
    }
    list.notes = std::move(merged);
    list.ordered = true;
}

const std::vector<TWordPlaces::NotePlaces> *TWordPlaces::notesOf(qint64 wordId) const
{
    const auto found = m_slots.constFind(wordId);
    if (found == m_slots.constEnd())
        return nullptr;
    closeNote();
    PlaceList &list = m_lists[size_t(found.value())];
    order(list);
    return &list.notes;
}

std::vector<TRankedNote> TWordPlaces::rank(const std::vector<qint64> &wordIds, int limit) const
{
    std::vector<const std::vector<NotePlaces> *> lists;
    for (const qint64 wordId : wordIds) {
        const std::vector<NotePlaces> *notes = notesOf(wordId);
        if (!notes)
            return {};
        lists.push_back(notes);
    }
    if (lists.empty())
        return {};
    // Walks the first word's notes and finds each in the other lists, all ordered by note id.
    std::vector<std::vector<NotePlaces>::const_iterator> at;
    for (const auto *notes : lists)
        at.push_back(notes->begin());
    std::vector<TRankedNote> ranked;
    for (const NotePlaces &first : *lists.front()) {
        qint64 countProduct = first.count;
        qint64 lastOfSecond = 0;
        bool inEvery = true;
        for (size_t word = 1; word < lists.size() && inEvery; ++word) {
            auto &cursor = at[word];
            cursor = std::lower_bound(cursor, lists[word]->end(), first.noteId,
                [](const NotePlaces &note, int32_t id) { return note.noteId < id; });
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
        ranked.push_back({ first.noteId, saturatingAbs(saturatingProduct(countProduct, distance)) });
        if (int(ranked.size()) >= limit)
            break;
    }
    return ranked;
}
