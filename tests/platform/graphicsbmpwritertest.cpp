// BMP files of 1, 4, 8, 24 and 32 bits: header bytes against hand-written files, and Qt reading them back.
#include "graphicstesting.h"
#include "platform/graphics/bmpwriter.h"
#include "platform/graphics/palette.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// 72 / 0.0254 is 2834.6, rounded up. In the expected headers it appears twice as 13 0B 00 00,
// since 2835 is 0x0B13.
constexpr int PixelsPerMetre = 2835; // 72 dots per inch

QImage pictureOf(int width, int height, std::initializer_list<QRgb> pixels)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.setDotsPerMeterX(PixelsPerMetre);
    image.setDotsPerMeterY(PixelsPerMetre);
    // The list runs row by row from the top left and must hold at least width × height colours,
    // because the loop does not check for its end.
    auto pixel = pixels.begin();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, *pixel++);
    }
    return image;
}

// A picture with many colours: a red and green ramp over a blue one.
QImage richPicture()
{
    // Each of the 64 × 48 = 3072 pixels has its own colour, far more than 256, so the palette
    // formats are forced to reduce them. The largest values, 252 and 235, stay within a byte.
    QImage image(64, 48, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, 255 - x * 2));
    }
    return image;
}

int distance(QRgb a, QRgb b)
{
    // The sum of squares is enough for comparing, without a root. It is at most 3 × 255² = 195075,
    // which fits an int. Alpha is left out.
    const int red = qRed(a) - qRed(b), green = qGreen(a) - qGreen(b), blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

int nearestDistance(QRgb color, const QList<QRgb> &palette)
{
    // An empty palette returns this start value, so callers should make sure there is at least one
    // entry.
    int best = INT_MAX;
    for (const QRgb entry : palette)
        best = std::min(best, distance(color, entry));
    return best;
}

QByteArray written(const QImage &image, int bits, const QList<QRgb> &palette = {})
{
    // A refused picture becomes an empty array, so the caller's comparison or size check fails
    // instead of reading a missing value. An empty palette means that none is given.
    return BmpWriter::write(image, bits, palette).value_or(QByteArray());
}

} // namespace

TEST(BmpWriter, TwentyFourBitFileMatchesTheLayout)
{
    // Three pixels of 3 bytes are 9, padded to 12 per row, so two rows take 24 and the file 54 +
    // 24 = 78. The pixel data starts with the lower left pixel (100, 110, 120), stored blue first
    // as 78 6E 64.
    const QImage image = pictureOf(3, 2,
        { qRgb(10, 20, 30), qRgb(40, 50, 60), qRgba(70, 80, 90, 128), qRgb(100, 110, 120), qRgb(130, 140, 150),
            qRgb(160, 170, 180) });
    const QByteArray expected = bytesOf({
        0x42, 0x4D, 0x4E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00, // size 78, pixels at 54
        0x28, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00, // 3 × 2, 24
        0x00, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00, // 24 bytes
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // no palette
        0x78, 0x6E, 0x64, 0x96, 0x8C, 0x82, 0xB4, 0xAA, 0xA0, 0x00, 0x00, 0x00, // bottom row, padded to 12
        0x1E, 0x14, 0x0A, 0x3C, 0x32, 0x28, 0x5A, 0x50, 0x46, 0x00, 0x00, 0x00, // top row, alpha dropped
    });
    EXPECT_EQ(written(image, 24), expected);
}

TEST(BmpWriter, FourBitFileWithAGivenPalette)
{
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), red = qRgb(255, 0, 0);
    // Only the three given entries are stored, not sixteen: 54 + 3 × 4 = 66 is where the pixels
    // start. Three half bytes need 2 bytes, padded to 4 per row, which makes 66 + 8 = 74.
    const QImage image = pictureOf(3, 2, { red, white, black, white, white, red });
    const QByteArray expected = bytesOf({
        0x42, 0x4D, 0x4A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x42, 0x00, 0x00, 0x00, // size 74, pixels at 66
        0x28, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x04, 0x00, // 3 × 2, 4
        0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00, // 8 bytes
        0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 3 palette entries
        0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, // black, white, red
        0x11, 0x20, 0x00, 0x00, // bottom row: 1 1 2, high nibble first
        0x21, 0x00, 0x00, 0x00, // top row: 2 1 0
    });
    EXPECT_EQ(written(image, 4, { black, white, red }), expected);
}

TEST(BmpWriter, OneBitRowsPackTheLeftmostPixelHighest)
{
    const QRgb w = qRgb(255, 255, 255), k = qRgb(0, 0, 0);
    // A pixel's bit is its palette index. White is given first, so black pixels are the 1 bits:
    // 1001 0000 is 90, and the last two pixels, 01, fill the top of the next byte as 40.
    const QImage image = pictureOf(10, 1, { k, w, w, k, w, w, w, w, w, k });
    const QByteArray expected = bytesOf({
        0x42, 0x4D, 0x42, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3E, 0x00, 0x00, 0x00, // size 66, pixels at 62
        0x28, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, // 10 × 1, 1
        0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00, 0x02, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 2 palette entries
        0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, // white, black
        0x90, 0x40, 0x00, 0x00, // 1001 0000, 01.. padded to 4 bytes
    });
    EXPECT_EQ(written(image, 1, { w, k }), expected);
}

TEST(BmpWriter, EightBitFileWithAPaletteOfThePicturesOwnColours)
{
    // No palette is passed, so the writer collects one from the picture: blue is met first and
    // gets index 0, red gets 1. The file is 54 + 2 × 4 + 4 = 66 bytes long.
    const QImage image = pictureOf(2, 1, { qRgb(0, 0, 255), qRgb(255, 0, 0) });
    const QByteArray expected = bytesOf({
        0x42,
        0x4D,
        0x42,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x3E,
        0x00,
        0x00,
        0x00,
        0x28,
        0x00,
        0x00,
        0x00,
        0x02,
        0x00,
        0x00,
        0x00,
        0x01,
        0x00,
        0x00,
        0x00,
        0x01,
        0x00,
        0x08,
        0x00, // 2 × 1, 8
        0x00,
        0x00,
        0x00,
        0x00,
        0x04,
        0x00,
        0x00,
        0x00,
        0x13,
        0x0B,
        0x00,
        0x00,
        0x13,
        0x0B,
        0x00,
        0x00,
        0x02,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0xFF,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0xFF,
        0x00, // blue, red
        0x00,
        0x01,
        0x00,
        0x00,
    });
    EXPECT_EQ(written(image, 8), expected);
}

TEST(BmpWriter, ThirtyTwoBitFileKeepsAlpha)
{
    // The fourth byte of the pixel carries the alpha value 4. A row of 32-bit pixels is always a
    // multiple of four bytes, so there is no padding.
    const QByteArray expected = bytesOf({
        0x42, 0x4D, 0x3A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x20, 0x00, // 1 × 1, 32
        0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x02, 0x01, 0x04, // blue, green, red, alpha
    });
    EXPECT_EQ(written(pictureOf(1, 1, { qRgba(1, 2, 3, 4) }), 32), expected);
}

TEST(BmpWriter, QtReadsTwentyFourBitFilesWithTheSamePixels)
{
    const QImage source = richPicture();
    const QImage readBack = QImage::fromData(written(source, 24), "BMP");
    ASSERT_EQ(readBack.size(), source.size());
    for (int y = 0; y < source.height(); ++y) {
        // The comparison includes alpha, which works because the source is fully opaque. ASSERT
        // stops at the first difference instead of reporting thousands of pixels.
        for (int x = 0; x < source.width(); ++x)
            ASSERT_EQ(readBack.pixel(x, y), source.pixel(x, y)) << x << ", " << y;
    }
}

TEST(BmpWriter, PalettePicturesReadBackAsTheNearestPaletteColours)
{
    const QImage source = richPicture();
    // Which colours the writer picks is left open. The test takes the palette out of the file and
    // only asks that it fits the depth (2, 16 or 256 entries) and that each pixel uses it as well
    // as possible.
    for (const int bits : { 1, 4, 8 }) {
        const QImage readBack = QImage::fromData(written(source, bits), "BMP");
        ASSERT_EQ(readBack.size(), source.size()) << bits;
        const QList<QRgb> palette = readBack.colorTable();
        ASSERT_FALSE(palette.isEmpty());
        EXPECT_LE(palette.size(), 1 << bits);
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                const QRgb original = source.pixel(x, y);
                // Distances are compared, not colours: when two entries are equally near, either
                // one is right.
                ASSERT_EQ(distance(readBack.pixel(x, y), original), nearestDistance(original, palette))
                    << bits << " bits at " << x << ", " << y;
            }
        }
    }
}

TEST(BmpWriter, RefusesWhatItCannotWrite)
{
    const QImage image = pictureOf(1, 1, { qRgb(1, 2, 3) });
    EXPECT_FALSE(BmpWriter::write(QImage(), 24).has_value());
    for (const int bits : { 0, 2, 16, 48 })
        EXPECT_FALSE(BmpWriter::write(image, bits).has_value()) << bits;
    // Four bits can address 16 entries, so 17 are refused and the 16 further down are accepted,
    // even though they are all the same colour. A 24-bit file takes no palette, so passing one is
    // refused too.
    EXPECT_FALSE(BmpWriter::write(image, 4, QList<QRgb>(17, qRgb(0, 0, 0))).has_value());
    EXPECT_FALSE(BmpWriter::write(image, 24, { qRgb(0, 0, 0) }).has_value());
    EXPECT_TRUE(BmpWriter::write(image, 4, QList<QRgb>(16, qRgb(0, 0, 0))).has_value());
}

TEST(Palette, FewColoursAreKeptExactly)
{
    // The repeated grey counts once, the order is that of first appearance, and the alpha of 10 is
    // replaced by full opacity. The limit is a maximum: asking for 256 still gives 2, while a
    // limit of 1 leaves a single entry for both colours.
    const QImage image = pictureOf(3, 1, { qRgb(9, 9, 9), qRgba(200, 0, 0, 10), qRgb(9, 9, 9) });
    EXPECT_EQ(Palette::medianCut(image, 2), (QList<QRgb> { qRgb(9, 9, 9), qRgb(200, 0, 0) }));
    EXPECT_EQ(Palette::medianCut(image, 256).size(), 2);
    EXPECT_EQ(Palette::medianCut(image, 1).size(), 1);
    EXPECT_TRUE(Palette::medianCut(QImage(), 16).isEmpty());
}

TEST(Palette, MedianCutCoversAGreyRamp)
{
    // Every grey appears four times, so none outweighs the others. Sharing 256 greys among 16
    // entries leaves about 16 for each, which is where the tolerance below comes from.
    QImage ramp(256, 4, QImage::Format_ARGB32);
    for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < 4; ++y)
            ramp.setPixel(x, y, qRgb(x, x, x));
    }
    const QList<QRgb> palette = Palette::medianCut(ramp, 16);
    EXPECT_EQ(palette.size(), 16);
    NearestColorMap nearest(palette);
    for (int x = 0; x < 256; ++x) {
        // indexOf gives a position in the palette the map was built from, so the two must stay
        // together. Looking at red alone is enough because the three channels of the ramp are
        // equal.
        const QRgb chosen = palette[nearest.indexOf(qRgb(x, x, x))];
        EXPECT_LE(std::abs(qRed(chosen) - x), 16) << x;
    }
}
