// Block compression of note content on zlib's one-call compress2 and uncompress.
#include "compalgozip.h"

#include "platform/io/binaryreader.h"

#include <QtEndian>
#include <algorithm>
#include <zlib.h>

namespace {

constexpr qsizetype BlockHeaderSize = 4;
// Plain rich text starts with these two bytes; a compressed stream must never start with them, or a reader
// would take it for plain text. A first block's length field shows them when its low 16 bits are this value.
constexpr uint32_t PlainTextMarkerLength = 0x382D; // "-8" read as a little-endian 16-bit value

bool readsAsPlainText(int32_t length)
{
    return (static_cast<uint32_t>(length) & 0xFFFF) == PlainTextMarkerLength;
}

// Sends the final progress figures and, when the work ends, the closing 0 percent.
class ProgressScope
{
public:
    ProgressScope(const TDataProcessAlgo::ProgressNotification &notification, int tag)
        : m_notification(notification)
        , m_tag(tag)
    {
    }
    ~ProgressScope()
    {
        if (m_notification)
            m_notification(m_tag, 0);
    }
    void report(qsizetype done, qsizetype count) const
    {
        if (m_notification)
            m_notification(m_tag, count > 0 ? static_cast<int>(done * 100 / count) : 0);
    }

private:
    const TDataProcessAlgo::ProgressNotification &m_notification;
    int m_tag;
};

char *reserveBlock(QByteArray &output, qsizetype headerAt, qsizetype room)
{
    output.resize(headerAt + BlockHeaderSize + room);
    return output.data() + headerAt + BlockHeaderSize;
}

int32_t finishBlock(QByteArray &output, qsizetype headerAt, qsizetype bodySize, int32_t length)
{
    output.resize(headerAt + BlockHeaderSize + bodySize);
    qToLittleEndian<int32_t>(length, output.data() + headerAt);
    return length;
}

int32_t appendStored(QByteArray &output, const char *input, qsizetype count)
{
    const qsizetype headerAt = output.size();
    std::copy_n(input, count, reserveBlock(output, headerAt, count));
    return finishBlock(output, headerAt, count, static_cast<int32_t>(-count));
}

// A zlib stream of the input when it fits in room bytes; std::nullopt otherwise (output left as it was).
std::optional<int32_t> appendDeflated(QByteArray &output, const char *input, qsizetype count, int level, qsizetype room)
{
    const qsizetype headerAt = output.size();
    char *body = reserveBlock(output, headerAt, room);
    uLongf bodySize = static_cast<uLongf>(room);
    const int status = compress2(reinterpret_cast<Bytef *>(body), &bodySize, reinterpret_cast<const Bytef *>(input),
        static_cast<uLong>(count), level);
    if (status != Z_OK) {
        output.resize(headerAt);
        return std::nullopt;
    }
    return finishBlock(output, headerAt, static_cast<qsizetype>(bodySize), static_cast<int32_t>(bodySize));
}

// The normal rule: compressed when zlib's output is strictly shorter than the input, stored otherwise.
int32_t appendBlock(QByteArray &output, const char *input, qsizetype count, int level)
{
    const qsizetype headerAt = output.size();
    const std::optional<int32_t> deflated = appendDeflated(output, input, count, level, TCompAlgo_Zip::BlockSize);
    if (deflated && *deflated < count)
        return *deflated;
    output.resize(headerAt);
    return appendStored(output, input, count);
}

// The first block when the normal rule would make its length read "-8". A compressed block of that length is
// stored instead; a stored block of that length (its input is the whole content) is written as a zlib stream
// of uncompressed deflate blocks, a little longer than the input but still within the block size, which every
// reader unpacks as any other zlib stream. Either way the blocks keep covering the content as usual.
int32_t appendFirstBlockNotReadingAsPlainText(QByteArray &output, const char *input, qsizetype count)
{
    output.clear();
    const int32_t stored = appendStored(output, input, count);
    if (!readsAsPlainText(stored))
        return stored;
    output.clear();
    const uLong room = compressBound(static_cast<uLong>(count));
    return appendDeflated(output, input, count, Z_NO_COMPRESSION, static_cast<qsizetype>(room)).value_or(0);
}

// The content size the blocks promise: stored blocks their length, packed blocks a whole block each; capped at
// what zlib can unpack from the input at most, so that damaged lengths never make a large allocation.
qsizetype expectedContentSize(QByteArrayView blocks)
{
    constexpr qsizetype MostZlibExpands = 1032;
    BinaryReader reader(blocks);
    qsizetype size = 0;
    while (reader.remaining() >= BlockHeaderSize) {
        const int64_t length = reader.readInt32();
        size += length < 0 ? -length : TCompAlgo_Zip::BlockSize;
        if (!reader.skip(length < 0 ? -length : length))
            break;
    }
    return std::min(size, blocks.size() * MostZlibExpands);
}

// One zlib inflate state for all blocks a thread unpacks (reset between blocks rather than made anew, which is what
// zlib's one-call uncompress would do: a search unpacks thousands of notes). Each block must be one whole zlib
// stream that unpacks into a block.
class BlockInflater
{
public:
    BlockInflater() = default;
    ~BlockInflater()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    BlockInflater(const BlockInflater &) = delete;
    BlockInflater &operator=(const BlockInflater &) = delete;

    bool append(QByteArray &output, QByteArrayView body)
    {
        if (!m_ready)
            m_ready = inflateInit(&m_stream) == Z_OK;
        if (!m_ready || inflateReset(&m_stream) != Z_OK)
            return false;
        const qsizetype start = output.size();
        output.resize(start + TCompAlgo_Zip::BlockSize);
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(body.data()));
        m_stream.avail_in = static_cast<uInt>(body.size());
        m_stream.next_out = reinterpret_cast<Bytef *>(output.data() + start);
        m_stream.avail_out = static_cast<uInt>(TCompAlgo_Zip::BlockSize);
        const bool complete = inflate(&m_stream, Z_FINISH) == Z_STREAM_END;
        output.resize(complete ? start + TCompAlgo_Zip::BlockSize - m_stream.avail_out : start);
        return complete;
    }

private:
    z_stream m_stream {};
    bool m_ready = false;
};

// Where the result is built: in the destination itself, emptied but keeping its memory for reuse, unless the
// destination is the source, which must stay intact until the end.
QByteArray &outputFor(const QByteArray &source, QByteArray &destination, QByteArray &separate)
{
    if (&source == &destination)
        return separate;
    destination.resize(0);
    return destination;
}

} // namespace

TCompAlgo_Zip::TCompAlgo_Zip(int tag)
    : TCompressAlgo(tag)
{
}

int TCompAlgo_Zip::LevelOfMode(uint8_t mode)
{
    switch (mode) {
    case 0:
        return Z_BEST_COMPRESSION;
    case 2:
        return 5;
    case 3:
        return Z_BEST_SPEED;
    default:
        return Z_DEFAULT_COMPRESSION;
    }
}

bool TCompAlgo_Zip::Compress(const QByteArray &source, QByteArray &destination, qsizetype count)
{
    count = std::clamp<qsizetype>(count, 0, source.size());
    const ProgressScope progress(onCompressProgress, tag());
    const int level = LevelOfMode(m_mode);
    QByteArray separateOutput;
    QByteArray &output = outputFor(source, destination, separateOutput);
    output.reserve(count + (count / BlockSize + 1) * BlockHeaderSize + BlockSize);
    for (qsizetype done = 0; done < count;) {
        progress.report(done, count);
        const qsizetype blockCount = std::min(BlockSize, count - done);
        const char *input = source.constData() + done;
        const int32_t length = appendBlock(output, input, blockCount, level);
        if (done == 0 && readsAsPlainText(length))
            appendFirstBlockNotReadingAsPlainText(output, input, blockCount);
        done += blockCount;
    }
    progress.report(count, count);
    if (&output != &destination)
        destination = std::move(output);
    return true;
}

bool TCompAlgo_Zip::Decompress(const QByteArray &source, QByteArray &destination, qsizetype count)
{
    count = std::clamp<qsizetype>(count, 0, source.size());
    const ProgressScope progress(onDecompressProgress, tag());
    BinaryReader reader(QByteArrayView(source).first(count));
    thread_local BlockInflater inflater;
    QByteArray separateOutput;
    QByteArray &output = outputFor(source, destination, separateOutput);
    output.reserve(expectedContentSize(QByteArrayView(source).first(count)) + BlockSize);
    while (!reader.atEnd()) {
        progress.report(reader.position(), count);
        const int64_t length = reader.readInt32();
        const qsizetype bodySize = static_cast<qsizetype>(length < 0 ? -length : length);
        if (!reader.ok() || bodySize > BlockSize || bodySize > reader.remaining())
            return false;
        const QByteArrayView body = reader.peekView(bodySize);
        reader.skip(bodySize);
        if (length >= 0 && !inflater.append(output, body))
            return false;
        if (length < 0)
            output.append(body);
    }
    progress.report(count, count);
    if (&output != &destination)
        destination = std::move(output);
    return true;
}
