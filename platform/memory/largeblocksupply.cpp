// TLargeBlockSupply: one block made ready ahead on a thread of its own.
#include "platform/memory/largeblocksupply.h"

#include <system_error>

namespace {

// Writing one byte a page makes the system clear and map the whole page (a huge page where it gives one).
constexpr size_t SmallPageBytes = 4096;

} // namespace

TLargeBlockSupply::TLargeBlockSupply(size_t blockBytes)
    : m_blockBytes(blockBytes)
{
}

TLargeBlockSupply::~TLargeBlockSupply()
{
    if (m_coming.valid())
        m_coming.wait(); // the block goes with the future
}

TLargeBlock TLargeBlockSupply::touched(size_t bytes)
{
    TLargeBlock block(bytes);
    volatile std::byte *data = block.data();
    for (size_t offset = 0; offset < block.size(); offset += SmallPageBytes)
        data[offset] = std::byte { 0 };
    return block;
}

TLargeBlock TLargeBlockSupply::next()
{
    TLargeBlock block = m_coming.valid() ? m_coming.get() : TLargeBlock(m_blockBytes);
    if (++m_handedOut >= 2) {
        try {
            m_coming = std::async(std::launch::async, touched, m_blockBytes);
        } catch (const std::system_error &) {
            // No thread to spare: the next block is made on the spot.
        }
    }
    return block;
}
