// Asking for memory ahead of its use, for walks over big models whose parts lie apart on the heap.
#pragma once

#include <cstddef>

// Asks for the cache lines of size bytes from start; no more than a hint, it never faults.
inline void prefetchBytes(const void *start, size_t size)
{
    constexpr size_t kCacheLine = 64;
    const char *bytes = static_cast<const char *>(start);
    for (size_t offset = 0; offset < size; offset += kCacheLine)
        __builtin_prefetch(bytes + offset);
}
