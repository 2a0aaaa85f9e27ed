// TPlaceChains: for each word slot, the notes holding the word, appended into chains of blocks of one arena.
#pragma once

#include "platform/memory/largeblock.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A word's count and first and last place in one note.
struct TNotePlaces
{
    int32_t noteId;
    uint32_t count; // saturates
    int32_t firstPlace;
    int32_t lastPlace;
};

// An index of a large book holds millions of these: each is written once where it stays (nothing is moved as a
// word's list grows), and the arena is allocated in large blocks.
class TPlaceChains
{
public:
    TPlaceChains() = default;
    TPlaceChains(const TPlaceChains &) = delete;
    TPlaceChains &operator=(const TPlaceChains &) = delete;

    void append(int slot, const TNotePlaces &note);
    // How many notes the slot holds.
    uint32_t sizeOf(int slot) const { return size_t(slot) < m_chains.size() ? m_chains[size_t(slot)].size : 0; }
    // The slot's notes in the order they were appended.
    std::vector<TNotePlaces> notesOf(int slot) const;
    void clear();

private:
    struct Chunk
    {
        Chunk *next;
        uint32_t capacity;
        TNotePlaces *places() { return reinterpret_cast<TNotePlaces *>(this + 1); }
    };
    // Where the next note goes is kept here, so that appending reads no chunk; every chunk but the last is full.
    struct Chain
    {
        Chunk *first = nullptr;
        Chunk *last = nullptr;
        TNotePlaces *next = nullptr;
        uint32_t room = 0; // left in the last chunk
        uint32_t size = 0;
    };
    static constexpr uint32_t FirstChunkCapacity = 4;
    static constexpr uint32_t LargestChunkCapacity = 1024;
    static constexpr size_t BlockBytes = 2 * TLargeBlock::HugePageBytes;

    Chunk *newChunk(uint32_t capacity);

    std::vector<Chain> m_chains;
    std::vector<TLargeBlock> m_blocks;
    size_t m_blockUsed = BlockBytes;
};
