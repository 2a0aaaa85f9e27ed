// TLargeBlockSupply: large blocks of one size for a store that fills one after another, the next made ready ahead.
#pragma once

#include "platform/memory/largeblock.h"

#include <future>

// New memory is costly where it is first touched: the system clears every page then. A store that keeps filling
// blocks gets each one after its second already touched on another thread, while it fills the one before; the
// first two are made on the spot, so that a small store asks for no more than it uses.
class TLargeBlockSupply
{
public:
    explicit TLargeBlockSupply(size_t blockBytes);
    ~TLargeBlockSupply();
    TLargeBlockSupply(TLargeBlockSupply &&) noexcept = default;
    TLargeBlockSupply &operator=(TLargeBlockSupply &&) noexcept = default;

    size_t blockBytes() const { return m_blockBytes; }
    // A block of blockBytes; throws std::bad_alloc.
    TLargeBlock next();

private:
    static TLargeBlock touched(size_t bytes);

    size_t m_blockBytes = 0;
    int m_handedOut = 0;
    std::future<TLargeBlock> m_coming;
};
