// Compressed note content built with zlib directly.
#include "support/compressionfixtures.h"

#include <algorithm>
#include <random>
#include <zlib.h>

namespace CompressionFixture {

QByteArray zlibStream(QByteArrayView content, int level)
{
    // compressBound gives the worst case, which is above the content's own size, so even bytes
    // that do not compress fit.
    uLongf size = compressBound(static_cast<uLong>(content.size()));
    QByteArray stream(static_cast<qsizetype>(size), '\0');
    compress2(reinterpret_cast<Bytef *>(stream.data()), &size, reinterpret_cast<const Bytef *>(content.data()),
        static_cast<uLong>(content.size()), level);
    // compress2 has put the real length into size; the unused rest is cut off.
    stream.resize(static_cast<qsizetype>(size));
    return stream;
}

// The length is written as given and never compared with the body, so a caller can make the two
// disagree.
QByteArray block(int32_t length, QByteArrayView body)
{
    // Unsigned, so that negative lengths shift cleanly: -5 becomes FB FF FF FF.
    const auto value = static_cast<uint32_t>(length);
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
    bytes.append(body);
    return bytes;
}

QByteArray compressedBlock(QByteArrayView content, int level)
{
    const QByteArray stream = zlibStream(content, level);
    return block(static_cast<int32_t>(stream.size()), stream);
}

QByteArray storedBlock(QByteArrayView content)
{
    return block(static_cast<int32_t>(-content.size()), content);
}

QByteArray compressedContent(QByteArrayView content, int level)
{
    QByteArray bytes;
    // 100000 bytes give blocks of 65536 and 34464; empty content gives no block at all.
    for (qsizetype done = 0; done < content.size(); done += BlockSize) {
        const QByteArrayView part = content.sliced(done, std::min<qsizetype>(BlockSize, content.size() - done));
        const QByteArray stream = zlibStream(part, level);
        // A stream of equal length does not count as shorter, so that part is stored.
        bytes.append(
            stream.size() < part.size() ? block(static_cast<int32_t>(stream.size()), stream) : storedBlock(part));
    }
    return bytes;
}

QByteArray randomBytes(int64_t count, uint32_t seed)
{
    // The C++ standard fixes mt19937's output, so a seed gives the same bytes on every platform.
    std::mt19937 generator(seed);
    QByteArray bytes(static_cast<qsizetype>(count), '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

QByteArray noteLikeText(int64_t count)
{
    static const char *const words[] = { "meeting", "notes", "the", "garden", "plan", "of", "Tuesday", "and", "budget",
        "review", "call", "Anna", "about", "draft", "chapter", "ideas" };
    std::mt19937 generator(7);
    QByteArray text;
    // The last word may overshoot count by up to 8 bytes; the spare 16 avoid a reallocation, and
    // truncate cuts the excess, even within a word.
    text.reserve(static_cast<qsizetype>(count) + 16);
    int wordsInLine = 0;
    while (text.size() < count) {
        text.append(words[generator() % std::size(words)]);
        text.append(++wordsInLine % 12 == 0 ? "\r\n" : " ");
    }
    text.truncate(static_cast<qsizetype>(count));
    return text;
}

} // namespace CompressionFixture
