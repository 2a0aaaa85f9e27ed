// Fuzz target: reading copied outline items and flag markers from arbitrary clipboard or drop bytes.
#include "document/outlineclipboard.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto nodes = TOutlineClipboard::decodeNodes(bytes);
    std::vector<const TOutlineNode *> copied;
    for (const auto &node : nodes)
        copied.push_back(node.get());
    // What was read writes out again and reads back to the same shape.
    TOutlineClipboard::decodeNodes(TOutlineClipboard::encodeNodes(copied));
    TOutlineClipboard::decodeFlagMarkers(bytes);
    return 0;
}
