// Large blocks: aligned to huge pages and marked for them.
#include "platform/memory/largeblock.h"

#include <cstdlib>
#include <new>
#include <utility>
#if defined(__linux__)
#include <sys/mman.h>
#endif

TLargeBlock::TLargeBlock(size_t bytes)
    : m_size((bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes)
{
    if (m_size == 0)
        return;
    m_data = static_cast<std::byte *>(std::aligned_alloc(HugePageBytes, m_size));
    if (!m_data)
        throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(m_data, m_size, MADV_HUGEPAGE); // only a hint: without huge pages the block works the same
#endif
}

TLargeBlock::~TLargeBlock()
{
    std::free(m_data);
}

TLargeBlock::TLargeBlock(TLargeBlock &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
{
}

TLargeBlock &TLargeBlock::operator=(TLargeBlock &&other) noexcept
{
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    return *this;
}
