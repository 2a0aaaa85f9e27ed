// The place chains' arena and chunks.
#include "reader/placechains.h"

#include <algorithm>
#include <new>

// Stores each slot's notes in a linked list of chunks cut from large blocks. Chunk capacities
// double from 4 up to 1024, and a full chunk is followed by a new one, never moved, so pointers
// into it stay valid until clear().
static_assert(alignof(TNotePlaces) <= alignof(void *), "places follow a chunk's header directly");

TPlaceChains::Chunk *TPlaceChains::newChunk(uint32_t capacity)
{
    const size_t bytes = sizeof(Chunk) + capacity * sizeof(TNotePlaces);
    // m_blockUsed starts at BlockBytes, so the very first chunk also opens a block. The rest of a
    // block too short for the chunk is left unused.
    if (m_blockUsed + bytes > BlockBytes) {
        m_blocks.emplace_back(BlockBytes);
        m_blockUsed = 0;
    }
    void *at = m_blocks.back().data() + m_blockUsed;
    // Rounds up so that the next chunk header starts aligned.
    m_blockUsed += (bytes + alignof(Chunk) - 1) / alignof(Chunk) * alignof(Chunk);
    return new (at) Chunk { nullptr, capacity };
}

void TPlaceChains::append(int slot, const TNotePlaces &note)
{
    // The slot must not be negative. Slots skipped over get empty chains.
    if (size_t(slot) >= m_chains.size())
        m_chains.resize(size_t(slot) + 1);
    Chain &chain = m_chains[size_t(slot)];
    if (chain.room == 0) {
        const uint32_t capacity
            = chain.last ? std::min(chain.last->capacity * 2, LargestChunkCapacity) : FirstChunkCapacity;
        Chunk *added = newChunk(capacity);
        (chain.last ? chain.last->next : chain.first) = added;
        chain.last = added;
        chain.next = added->places();
        chain.room = capacity;
    }
    new (chain.next) TNotePlaces(note);
    ++chain.next;
    --chain.room;
    ++chain.size;
}

std::vector<TNotePlaces> TPlaceChains::notesOf(int slot) const
{
    std::vector<TNotePlaces> notes;
    if (size_t(slot) >= m_chains.size())
        return notes;
    const Chain &chain = m_chains[size_t(slot)];
    notes.reserve(chain.size);
    for (Chunk *chunk = chain.first; chunk; chunk = chunk->next) {
        // Six notes fill a chunk of 4 and part of a chunk of 8 with room 6, so the last one gives
        // 8 - 6 = 2.
        const uint32_t filled = chunk == chain.last ? chunk->capacity - chain.room : chunk->capacity;
        notes.insert(notes.end(), chunk->places(), chunk->places() + filled);
    }
    return notes;
}

void TPlaceChains::clear()
{
    m_chains.clear();
    m_blocks.clear();
    // Marks the missing block as full, so the next append allocates one.
    m_blockUsed = BlockBytes;
}
