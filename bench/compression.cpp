// Speed of note-content compression against zlib's own one-call compress and uncompress of the same data.
#include "core/compression/notecontentcompression.h"
#include "support/compressionfixtures.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

namespace {

// Times packing and unpacking of 16 MB of note-like text, through the note-content functions and
// through zlib's one-call functions. All four benchmarks share the text that noteText makes once.
// The unpacking ones prepare their packed data before the loop, so only unpacking is measured.
// Every rate counts the unpacked size, which makes the four figures directly comparable.
constexpr qsizetype ContentSize = 16 * 1024 * 1024;

const QByteArray &noteText()
{
    static const QByteArray text = CompressionFixture::noteLikeText(ContentSize);
    return text;
}

void CompressNoteContentOf16MB(benchmark::State &state)
{
    const QByteArray &text = noteText();
    QByteArray packed;
    for (auto _ : state) {
        CompressNoteContent(text, packed);
        // Makes the result count as used, so the compiler cannot drop the work.
        benchmark::DoNotOptimize(packed.data());
    }
    state.SetBytesProcessed(state.iterations() * ContentSize);
}

void ZlibCompressOf16MB(benchmark::State &state)
{
    // Both sides write into an output kept from one run to the next.
    QByteArray packed(static_cast<qsizetype>(compressBound(ContentSize)), Qt::Uninitialized);
    for (auto _ : state) {
        // The size goes in as the room available and comes back as the packed length, so it is set
        // again on each pass. Left alone, the next pass would be offered only the shorter length.
        uLongf size = static_cast<uLongf>(packed.size());
        compress2(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(noteText().data()),
            ContentSize, Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(state.iterations() * ContentSize);
}

void DecompressNoteContentOf16MB(benchmark::State &state)
{
    QByteArray packed;
    CompressNoteContent(noteText(), packed);
    QByteArray unpacked;
    for (auto _ : state) {
        DecompressNoteContent(packed, unpacked);
        benchmark::DoNotOptimize(unpacked.data());
    }
    state.SetBytesProcessed(state.iterations() * ContentSize);
}

void ZlibUncompressOf16MB(benchmark::State &state)
{
    // uncompress expects the zlib format with its header, not raw deflate data.
    const QByteArray packed = CompressionFixture::zlibStream(noteText());
    QByteArray unpacked(ContentSize, Qt::Uninitialized);
    for (auto _ : state) {
        // Reset for the same reason as in compressing; the buffer holds exactly the unpacked text.
        uLongf size = ContentSize;
        uncompress(reinterpret_cast<Bytef *>(unpacked.data()), &size, reinterpret_cast<const Bytef *>(packed.data()),
            static_cast<uLong>(packed.size()));
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(state.iterations() * ContentSize);
}

} // namespace

BENCHMARK(CompressNoteContentOf16MB)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibCompressOf16MB)->Unit(benchmark::kMillisecond);
BENCHMARK(DecompressNoteContentOf16MB)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibUncompressOf16MB)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
