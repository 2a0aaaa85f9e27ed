// Fuzz target: unpacking note content from arbitrary bytes, and packing arbitrary content losslessly.
#include "core/compression/notecontentcompression.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QByteArray unpacked;
    if (!DecompressNoteContent(input, unpacked) && unpacked != input)
        std::abort(); // a failed unpack must give the bytes back unchanged

    QByteArray packed;
    CompressNoteContent(input, packed);
    QByteArray restored;
    if (packed.startsWith("-8") || !DecompressNoteContent(packed, restored) || restored != input)
        std::abort();
    return 0;
}
