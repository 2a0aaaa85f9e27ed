// TLargeBlock: a large allocation, on huge pages where the system has them, for data built in one go.
#pragma once

#include <cstddef>

// Filling fresh memory costs a page fault per page touched; a block of huge pages faults once per 2 MB.
class TLargeBlock
{
public:
    static constexpr size_t HugePageBytes = size_t(2) << 20;

    TLargeBlock() = default;
    // At least bytes, rounded up to whole huge pages; its contents are undefined. Throws std::bad_alloc.
    explicit TLargeBlock(size_t bytes);
    ~TLargeBlock();
    TLargeBlock(TLargeBlock &&other) noexcept;
    TLargeBlock &operator=(TLargeBlock &&other) noexcept;
    TLargeBlock(const TLargeBlock &) = delete;
    TLargeBlock &operator=(const TLargeBlock &) = delete;

    std::byte *data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    std::byte *m_data = nullptr;
    size_t m_size = 0;
};
