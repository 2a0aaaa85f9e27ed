// Compressed note content on the zlib block compressor.
#include "notecontentcompression.h"

#include "core/compression/compalgozip.h"

namespace {
// Tells packed note content from plain rich text by its first bytes, and packs or unpacks it with
// a compressor made for each call.
constexpr char PlainTextStart[] = "-8";
constexpr qsizetype PlainTextStartSize = 2;
} // namespace

bool IsCompressedContent(const QByteArray &content)
{
    if (content.size() <= PlainTextStartSize)
        return true;
    return !content.startsWith(PlainTextStart);
}

void CompressNoteContent(const QByteArray &source, QByteArray &destination)
{
    TCompAlgo_Zip compressor;
    compressor.Compress(source, destination, source.size());
}

bool DecompressNoteContent(const QByteArray &source, QByteArray &destination)
{
    if (IsCompressedContent(source)) {
        TCompAlgo_Zip compressor;
        if (compressor.Decompress(source, destination, source.size()))
            return true;
    }
    // Replaces whatever a failed unpacking left behind. With one array for both, Decompress
    // replaces it only on full success, so it still holds the source.
    if (&destination != &source)
        destination = source;
    return false;
}
