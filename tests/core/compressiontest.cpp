// Note-content compression: block layout, round trips, plain-text detection and damaged input.
#include "core/compression/compalgozip.h"
#include "core/compression/notecontentcompression.h"
#include "support/compressionfixtures.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace fx = CompressionFixture;

namespace {

int32_t lengthAt(const QByteArray &stream, qsizetype offset)
{
    return qFromLittleEndian<int32_t>(stream.constData() + offset);
}

QByteArray compressed(const QByteArray &content)
{
    QByteArray stream;
    CompressNoteContent(content, stream);
    return stream;
}

// Content of the given size whose first block zlib packs to exactly the wanted size: random bytes followed
// by zeros, the random run adjusted until the packed size matches.
QByteArray contentPackingTo(qsizetype contentSize, qsizetype packedSize)
{
    const QByteArray noise = fx::randomBytes(contentSize, 11);
    const auto withRandomRun = [&](qsizetype run) { return noise.left(run) + QByteArray(contentSize - run, '\0'); };
    const auto packedSizeOf
        = [](const QByteArray &content) { return fx::zlibStream(content.left(fx::BlockSize)).size(); };
    qsizetype run = packedSize;
    for (int step = 0; step < 5; ++step)
        run += packedSize - packedSizeOf(withRandomRun(run));
    for (qsizetype near = run - 30; near <= run + 30; ++near) {
        QByteArray content = withRandomRun(near);
        if (packedSizeOf(content) == packedSize)
            return content;
    }
    return {};
}

} // namespace

TEST(NoteContentCompression, RoundTripsContentOfEverySize)
{
    const QByteArray cases[] = {
        {},
        QByteArray("x"),
        fx::noteLikeText(65536),
        fx::noteLikeText(65537),
        fx::randomBytes(70000),
        fx::noteLikeText(300000) + fx::randomBytes(1000),
    };
    for (const QByteArray &content : cases) {
        SCOPED_TRACE(content.size());
        QByteArray restored;
        EXPECT_TRUE(DecompressNoteContent(compressed(content), restored));
        EXPECT_EQ(restored, content);

        QByteArray inPlace = content;
        CompressNoteContent(inPlace, inPlace);
        EXPECT_EQ(inPlace, compressed(content));
        EXPECT_TRUE(DecompressNoteContent(inPlace, inPlace));
        EXPECT_EQ(inPlace, content);
    }
}

TEST(NoteContentCompression, BlocksAreZlibsOwnStreamsInEveryMode)
{
    const QByteArray content = fx::noteLikeText(200000) + fx::randomBytes(70000) + fx::noteLikeText(1000);
    const std::pair<uint8_t, int> modeLevels[] = { { 0, 9 }, { 1, -1 }, { 2, 5 }, { 3, 1 }, { 7, -1 } };
    for (const auto &[mode, level] : modeLevels) {
        SCOPED_TRACE(mode);
        TCompAlgo_Zip compressor;
        compressor.SetMode(mode);
        QByteArray stream;
        ASSERT_TRUE(compressor.Compress(content, stream, content.size()));
        EXPECT_EQ(stream, fx::compressedContent(content, level));
    }
}

TEST(NoteContentCompression, IncompressibleContentIsStoredInNegativeBlocks)
{
    const QByteArray content = fx::randomBytes(70000);
    const QByteArray stream = compressed(content);
    ASSERT_EQ(stream.size(), 70008);
    EXPECT_EQ(lengthAt(stream, 0), -65536);
    EXPECT_EQ(lengthAt(stream, 4 + 65536), -4464);
    EXPECT_EQ(stream.mid(4, 65536), content.left(65536));
}

TEST(NoteContentCompression, ZerosPackIntoOneSmallBlock)
{
    const QByteArray stream = compressed(QByteArray(65536, '\0'));
    const int32_t length = lengthAt(stream, 0);
    EXPECT_GT(length, 0);
    EXPECT_LT(length, 1000);
    EXPECT_EQ(stream.size(), 4 + length);
}

TEST(NoteContentCompression, TinyStoredBlockHasTheHandWrittenBytes)
{
    const QByteArray expected("\xFD\xFF\xFF\xFF"
                              "abc",
        7);
    EXPECT_EQ(compressed("abc"), expected);
    EXPECT_TRUE(compressed({}).isEmpty());
}

TEST(NoteContentCompression, PlainRichTextIsToldApartByItsFirstTwoBytes)
{
    EXPECT_FALSE(IsCompressedContent("-8x"));
    EXPECT_TRUE(IsCompressedContent("-8"));
    EXPECT_TRUE(IsCompressedContent({}));
    EXPECT_TRUE(IsCompressedContent("abc"));

    for (const QByteArray &plain : { QByteArray("-8x"), QByteArray("-8") }) {
        QByteArray destination("left over");
        EXPECT_FALSE(DecompressNoteContent(plain, destination));
        EXPECT_EQ(destination, plain);
    }
}

TEST(NoteContentCompression, FirstBlockNeverReadsAsPlainRichText)
{
    // A first block packing to 14,381 bytes, or a stored one of 51,155, would have a length reading "-8".
    const QByteArray packsToMarker = contentPackingTo(70000, 14381);
    const QByteArray wholePacksToMarker = contentPackingTo(51155, 14381);
    ASSERT_FALSE(packsToMarker.isEmpty());
    ASSERT_FALSE(wholePacksToMarker.isEmpty());
    const QByteArray cases[] = { packsToMarker, wholePacksToMarker, fx::randomBytes(51155) };
    for (const QByteArray &content : cases) {
        SCOPED_TRACE(content.size());
        const QByteArray stream = compressed(content);
        ASSERT_TRUE(IsCompressedContent(stream));
        EXPECT_FALSE(stream.startsWith("-8"));
        QByteArray restored;
        EXPECT_TRUE(DecompressNoteContent(stream, restored));
        EXPECT_EQ(restored, content);
    }
    // A packed block of that length is stored instead; the blocks after it are as usual.
    const QByteArray stream = compressed(packsToMarker);
    EXPECT_EQ(lengthAt(stream, 0), -65536);
    EXPECT_EQ(stream.mid(4 + 65536), fx::compressedContent(packsToMarker.mid(65536)));
    // Content of 51,155 bytes becomes one zlib block of uncompressed deflate data, within the block size.
    const int32_t wholeLength = lengthAt(compressed(wholePacksToMarker), 0);
    EXPECT_GT(wholeLength, 51155);
    EXPECT_LE(wholeLength, 65536);
}

TEST(NoteContentCompression, DamagedBlocksGiveTheBytesBackUnchanged)
{
    const QByteArray text = fx::noteLikeText(100000);
    const QByteArray good = fx::compressedContent(text);
    const QByteArray garbage = fx::randomBytes(100, 3);
    const QByteArray cases[] = {
        good.left(good.size() / 2), // cut inside a block
        good.left(good.size() - 1), // last byte missing
        good + QByteArray("\x01\x00", 2), // a header cut short
        QByteArray("ab"), // shorter than a header
        fx::block(500, "short"), // length past the end
        fx::block(-500, "short"), // stored length past the end
        fx::block(65537, QByteArray(65537, 'a')), // body larger than a block
        fx::block(-65537, QByteArray(65537, 'a')), // stored body larger than a block
        fx::block(INT32_MIN, QByteArray(64, 'a')), // the most negative length
        fx::block(0, {}), // an empty zlib stream
        fx::block(100, garbage), // not a zlib stream
        fx::compressedBlock(QByteArray(65537, '\0')), // unpacks to more than a block
        fx::storedBlock("ok") + fx::block(100, garbage), // damage after a good block
    };
    for (const QByteArray &damaged : cases) {
        SCOPED_TRACE(damaged.left(8).toHex().toStdString());
        TCompAlgo_Zip compressor;
        QByteArray partial;
        EXPECT_FALSE(compressor.Decompress(damaged, partial, damaged.size()));

        QByteArray destination;
        EXPECT_FALSE(DecompressNoteContent(damaged, destination));
        EXPECT_EQ(destination, damaged);
        QByteArray inPlace = damaged;
        EXPECT_FALSE(DecompressNoteContent(inPlace, inPlace));
        EXPECT_EQ(inPlace, damaged);
    }
}

TEST(NoteContentCompression, ProgressEndsWithTheFullShareAndThenZero)
{
    TCompAlgo_Zip compressor(42);
    std::vector<int> percents;
    compressor.onCompressProgress = [&](int tag, int percent) {
        EXPECT_EQ(tag, 42);
        percents.push_back(percent);
    };
    QByteArray stream;
    compressor.Compress(fx::noteLikeText(200000), stream, 200000);
    ASSERT_GE(percents.size(), 3u);
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents[percents.size() - 2], 100);
    EXPECT_EQ(percents.back(), 0);
}
