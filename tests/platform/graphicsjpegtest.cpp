// JPEG through libjpeg: quality and progressive output of the encoder, and what the decoder makes of files.
#include "graphicstesting.h"
#include "platform/graphics/jpegcodec.h"
#include "support/picturefixtures.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

#include <jpeglib.h>

using namespace PictureFixtures;

namespace {

// Keeps the position as well as the content, so tests can cut or patch the file at a segment they
// have found.
struct Segment
{
    qsizetype offset; // of the marker's FF
    unsigned char marker;
    QByteArray payload; // after the two length bytes
};

// The marker segments before the first scan, walked by their big-endian lengths.
std::vector<Segment> headerSegments(const QByteArray &jpeg)
{
    std::vector<Segment> segments;
    qsizetype position = 2; // after FF D8
    // Ends at the first position that does not hold FF or has no room for a marker and its length,
    // so a short array gives an empty or partial list.
    while (position + 4 <= jpeg.size() && uchar(jpeg[position]) == 0xFF) {
        const unsigned char marker = uchar(jpeg[position + 1]);
        // The stored length counts its own two bytes but not the marker. A length of 67 therefore
        // means 65 bytes of payload, and the next marker lies 69 bytes further on.
        const int length = (uchar(jpeg[position + 2]) << 8) | uchar(jpeg[position + 3]);
        segments.push_back({ position, marker, jpeg.mid(position + 4, length - 2) });
        // Compressed data follows the scan header without a length, so the walk cannot go on. The
        // segment is stored before this check, which lets findSegment locate 0xDA.
        if (marker == 0xDA)
            break;
        position += 2 + length;
    }
    return segments;
}

// Gives a copy of the first match, since the list it searches lives only as long as the loop.
std::optional<Segment> findSegment(const QByteArray &jpeg, unsigned char marker)
{
    for (const Segment &segment : headerSegments(jpeg)) {
        if (segment.marker == marker)
            return segment;
    }
    return std::nullopt;
}

// The first value of the first quantisation table (the DC step of the luminance table).
int firstQuantisationStep(const QByteArray &jpeg)
{
    const auto table = findSegment(jpeg, 0xDB);
    // Payload byte 0 holds the table's precision and number, so the first step is byte 1. The -1
    // for a missing table cannot be confused with a step, which is 0 to 255 here.
    return table ? uchar(table->payload[1]) : -1;
}

// Turns a refused encoding into an empty array, so that a test fails on its own expectation about
// the bytes and needs no check of the optional.
QByteArray encoded(const QImage &image, int quality, bool progressive)
{
    const std::optional<QByteArray> bytes = JpegCodec::encode(image, quality, progressive);
    return bytes.value_or(QByteArray());
}

// An 8 × 8 CMYK JPEG of one ink value per channel. Adobe programs mark their files and store the values
// inverted (255 = no ink); other writers store ink as it is.
QByteArray cmykJpeg(std::array<unsigned char, 4> ink, bool adobeInverted)
{
    constexpr int Side = 8;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler has to be in place before jpeg_create_compress, which can already report
    // errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // Starting from null and zero makes libjpeg allocate the output buffer itself; it then belongs
    // to this function, which frees it below.
    unsigned char *output = nullptr;
    unsigned long outputSize = 0;
    jpeg_mem_dest(&info, &output, &outputSize);
    info.image_width = Side;
    info.image_height = Side;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // Needs the component count and colour space set above, from which it derives the stored
    // colour space. It also sets the Adobe flag for CMYK, so the flag can be overridden only after
    // this call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    info.write_Adobe_marker = adobeInverted ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    std::array<unsigned char, Side * 4> row;
    // One row is enough because the picture is uniform. With the Adobe form an ink of 255 is
    // stored as 0 and an ink of 0 as 255.
    for (int x = 0; x < Side; ++x) {
        for (int channel = 0; channel < 4; ++channel)
            row[x * 4 + channel] = adobeInverted ? 255 - ink[channel] : ink[channel];
    }
    // jpeg_write_scanlines advances next_scanline, so the same row is written eight times.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The pointer and size are final only after jpeg_finish_compress, and the bytes have to be
    // copied before the buffer is freed.
    QByteArray bytes(reinterpret_cast<const char *>(output), static_cast<qsizetype>(outputSize));
    std::free(output);
    return bytes;
}

// Looks for a baseline frame only, so a progressive file gives -1. From this offset the marker and
// length take four bytes and the precision one, which puts the height at +5 and the width at +7,
// two bytes each.
qsizetype frameOffset(const QByteArray &jpeg)
{
    const auto frame = findSegment(jpeg, 0xC0);
    return frame ? frame->offset : -1;
}

} // namespace

TEST(JpegEncoder, WritesBaselineOrProgressiveFrames)
{
    const QByteArray baseline = encoded(squaresPicture(), 75, false);
    const QByteArray progressive = encoded(squaresPicture(), 75, true);
    ASSERT_TRUE(baseline.startsWith("\xFF\xD8"));
    ASSERT_TRUE(progressive.startsWith("\xFF\xD8"));
    // Each file is checked for its own frame marker and for the absence of the other, so a
    // progressive flag that is ignored or inverted fails.
    EXPECT_TRUE(findSegment(baseline, 0xC0).has_value()) << "baseline frame";
    EXPECT_FALSE(findSegment(baseline, 0xC2).has_value());
    EXPECT_TRUE(findSegment(progressive, 0xC2).has_value()) << "progressive frame";
    EXPECT_FALSE(findSegment(progressive, 0xC0).has_value());
    EXPECT_TRUE(progressive.endsWith("\xFF\xD9"));
}

TEST(JpegEncoder, QualityChoosesTheQuantisationAndIsClamped)
{
    const QImage picture = squaresPicture();
    // The standard luminance table starts with 16; quality 50 keeps it, 100 makes every step 1.
    EXPECT_EQ(firstQuantisationStep(encoded(picture, 50, false)), 16);
    // libjpeg turns quality into a percentage of the standard table. Quality 10 gives 500 %, so 16
    // becomes 80; quality 100 gives 0 %, which is raised to the smallest step, 1.
    EXPECT_EQ(firstQuantisationStep(encoded(picture, 100, false)), 1);
    EXPECT_EQ(firstQuantisationStep(encoded(picture, 10, false)), 80);
    // Values outside the range must give the same bytes as the nearest limit, not just a similar
    // table.
    EXPECT_EQ(encoded(picture, 150, false), encoded(picture, 100, false));
    EXPECT_EQ(encoded(picture, -20, false), encoded(picture, 0, false));
    // Quality 0 counts as 1, or 5000 %: 16 would become 800 and is cut to 255.
    EXPECT_EQ(firstQuantisationStep(encoded(picture, 0, false)), 255) << "steps are limited to baseline's 255";
    EXPECT_LT(encoded(picture, 10, true).size(), encoded(picture, 100, true).size());
}

TEST(JpegEncoder, QtReadsWhatItWrites)
{
    for (const bool progressive : { false, true }) {
        // Decodes through Qt instead of JpegCodec, so an error shared by the project's encoder and
        // decoder could not hide itself.
        const QImage decoded = QImage::fromData(encoded(squaresPicture(), 100, progressive), "JPEG");
        ASSERT_EQ(decoded.size(), QSize(32, 32)) << progressive;
        // Flat 16 × 16 squares at quality 100: only colour conversion rounding remains.
        EXPECT_TRUE(pixelNear(decoded, 8, 8, qRgb(220, 30, 40), 3));
        EXPECT_TRUE(pixelNear(decoded, 24, 8, qRgb(20, 200, 60), 3));
        EXPECT_TRUE(pixelNear(decoded, 8, 24, qRgb(30, 50, 210), 3));
        EXPECT_TRUE(pixelNear(decoded, 24, 24, qRgb(128, 128, 128), 3)) << "alpha is dropped, colour kept";
    }
}

TEST(JpegEncoder, GrayscalePicturesKeepOneComponent)
{
    QImage gray(16, 16, QImage::Format_Grayscale8);
    gray.fill(90);
    const QByteArray bytes = encoded(gray, 90, false);
    const auto frame = findSegment(bytes, 0xC0);
    ASSERT_TRUE(frame.has_value());
    // The frame payload holds one byte of precision, two of height and two of width, so the
    // component count is byte 5.
    EXPECT_EQ(uchar(frame->payload[5]), 1) << "one component";
    const DecodedPicture decoded = JpegCodec::decode(bytes);
    EXPECT_TRUE(pixelNear(decoded.image, 5, 5, qRgb(90, 90, 90), 1));
}

TEST(JpegEncoder, NullPictureGivesNothing)
{
    EXPECT_FALSE(JpegCodec::encode(QImage(), 75, true).has_value());
}

TEST(JpegDecoder, ReadsColourAndGrayscaleFilesOfOtherWriters)
{
    for (const int quality : { 100, 95 }) {
        const DecodedPicture decoded = JpegCodec::decode(jpegOf(squaresPicture(), quality));
        ASSERT_TRUE(decoded.hasPicture());
        EXPECT_FALSE(decoded.isDamaged());
        EXPECT_EQ(decoded.image.format(), QImage::Format_ARGB32);
        EXPECT_EQ(decoded.image.size(), QSize(32, 32));
        // Quality 95 quantises more coarsely than 100, so its colours may stray further.
        const int tolerance = quality == 100 ? 3 : 6;
        EXPECT_TRUE(pixelNear(decoded.image, 8, 8, qRgb(220, 30, 40), tolerance));
        EXPECT_TRUE(pixelNear(decoded.image, 24, 8, qRgb(20, 200, 60), tolerance));
        EXPECT_TRUE(pixelNear(decoded.image, 8, 24, qRgb(30, 50, 210), tolerance));
    }
    QImage gray(8, 8, QImage::Format_Grayscale8);
    gray.fill(200);
    const DecodedPicture grayDecoded = JpegCodec::decode(jpegOf(gray, 100));
    EXPECT_TRUE(pixelNear(grayDecoded.image, 3, 3, qRgb(200, 200, 200), 1));
}

TEST(JpegDecoder, ReadsCmykFilesPlainAndAdobeInverted)
{
    // The expected colours follow from (255 - ink) × (255 - black) / 255 for each channel. Half
    // black gives 255 × 127 / 255 = 127, and full magenta with full yellow removes green and blue
    // and leaves red.
    const struct
    {
        const char *name;
        std::array<unsigned char, 4> ink;
        QRgb expected;
    } cases[] = {
        { "magenta and yellow make red", { 0, 255, 255, 0 }, qRgb(255, 0, 0) },
        { "cyan", { 255, 0, 0, 0 }, qRgb(0, 255, 255) },
        { "half black", { 0, 0, 0, 128 }, qRgb(127, 127, 127) },
        { "no ink", { 0, 0, 0, 0 }, qRgb(255, 255, 255) },
    };
    for (const auto &c : cases) {
        // Both forms must give the same picture although their stored bytes are opposites: no ink
        // is stored as 0 in one and as 255 in the other, and both are white.
        for (const bool adobe : { false, true }) {
            const DecodedPicture decoded = JpegCodec::decode(cmykJpeg(c.ink, adobe));
            ASSERT_TRUE(decoded.hasPicture()) << c.name;
            EXPECT_TRUE(pixelNear(decoded.image, 4, 4, c.expected, 2)) << c.name << (adobe ? " (Adobe)" : "");
        }
    }
}

TEST(JpegDecoder, DamagedFilesFailCleanly)
{
    const QByteArray good = jpegOf(squaresPicture(), 90);
    // The header cut keeps six bytes of the frame segment and so ends in the middle of the height.
    // The last case zeroes the four bytes of height and width in a copy, leaving the rest of the
    // file intact.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        { "start marker only", QByteArray("\xFF\xD8", 2) },
        { "start marker and garbage", QByteArray("\xFF\xD8") + QByteArray(200, 'x') },
        { "cut inside the header", good.left(frameOffset(good) + 6) },
        { "not a JPEG", quadrantBmp() },
        { "a frame of no pixels", QByteArray(good).replace(frameOffset(good) + 5, 4, QByteArray(4, '\0')) },
    };
    for (const auto &c : cases) {
        const DecodedPicture decoded = JpegCodec::decode(c.bytes);
        EXPECT_FALSE(decoded.hasPicture()) << c.name;
        EXPECT_TRUE(decoded.isDamaged()) << c.name;
    }
    EXPECT_FALSE(JpegCodec::decode(QByteArrayView()).isDamaged()) << "no bytes is no picture, not damage";
}

TEST(JpegDecoder, RefusesPicturesLargerThanTheAllocationLimitBeforeAllocating)
{
    QByteArray huge = jpegOf(squaresPicture(), 90);
    const qsizetype frame = frameOffset(huge);
    // Without a frame the offset would be -1, and the patch below would overwrite unrelated bytes
    // at 4.
    ASSERT_GT(frame, 0);
    // Only the claimed size changes; the data stays that of a 32 × 32 picture. At four bytes per
    // pixel the claim would need 14.4 GB.
    huge.replace(frame + 5, 4, QByteArray("\xEA\x60\xEA\x60", 4)); // 60000 × 60000
    const DecodedPicture decoded = JpegCodec::decode(huge);
    EXPECT_FALSE(decoded.hasPicture());
    // The message is checked because a failed decode alone would not show that the size was the
    // reason.
    EXPECT_TRUE(decoded.error.contains(QStringLiteral("too large"))) << decoded.error.toStdString();
}

TEST(JpegDecoder, FileThatEndsEarlyShowsWhatArrived)
{
    // Flat red rows on top, then busy rows that fill most of the compressed data.
    QImage picture(64, 64, QImage::Format_ARGB32);
    // The top 16 rows are flat and take few bytes, while the pattern below compresses badly. A cut
    // halfway through the data therefore falls well after the flat rows.
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, y < 16 ? qRgb(220, 30, 40) : qRgb((x * 37 + y * 91) % 256, (x * y) % 256, x * 4));
    }
    const QByteArray good = encoded(picture, 100, false);
    const auto scan = findSegment(good, 0xDA);
    ASSERT_TRUE(scan.has_value());
    // Halfway between the scan header and the end of the file: with the scan at 600 and 10600
    // bytes in all, 5600 are kept. The header stays complete, so the decoder knows the full size.
    const QByteArray cut = good.left((scan->offset + good.size()) / 2);
    const DecodedPicture decoded = JpegCodec::decode(cut);
    ASSERT_TRUE(decoded.hasPicture()) << decoded.error.toStdString();
    EXPECT_EQ(decoded.image.size(), QSize(64, 64));
    EXPECT_TRUE(pixelNear(decoded.image, 8, 4, qRgb(220, 30, 40), 3)) << "the first rows arrived";
}
