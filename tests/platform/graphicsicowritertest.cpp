// Icon files: directory and bitmap bytes against a hand-written file, PNG entries, and Qt reading them back.
#include "graphicstesting.h"
#include "platform/graphics/icowriter.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// The four pixels differ in colour and cover alpha 255, 0 and 128, so flipped rows, swapped
// channels or a lost alpha each change the result.
QImage twoByTwo()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    image.setPixel(0, 1, qRgba(0, 255, 0, 128));
    image.setPixel(1, 1, qRgba(0, 0, 255, 255));
    return image;
}

// Reads the entries in file order. Naming the format keeps the reader from picking another one,
// and the conversion to straight ARGB32 lets pixels be compared with qRgba values. Bytes with no
// readable entry give an empty list, which the callers catch by asserting the size.
QList<QImage> readAllIcons(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QList<QImage> images;
    for (int index = 0; index < reader.imageCount(); ++index) {
        reader.jumpToImage(index);
        images.append(reader.read().convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

} // namespace

// The offsets add up from the parts: 6 bytes of header and one 16-byte entry put the bitmap at 22,
// and its 40-byte header, 16 bytes of pixels and 8 bytes of mask make 64. Pixels are stored blue,
// green, red, alpha. A mask row has one bit per pixel, highest bit first, padded to four bytes, so
// 0x40 marks the second pixel.
TEST(IcoWriter, BitmapEntryMatchesTheLayout)
{
    // clang-format off
    const QByteArray expected = bytesOf({
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, // reserved, icon, one entry
        0x02, 0x02, 0x00, 0x00, 0x01, 0x00, 0x20, 0x00, // 2 × 2, no palette, 1 plane, 32 bits
        0x40, 0x00, 0x00, 0x00, 0x16, 0x00, 0x00, 0x00, // 64 bytes at 22
        0x28, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x20, 0x00, // 2 × (2 + 2)
        0x00, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 24 bytes
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0xFF, 0x00, 0x80, 0xFF, 0x00, 0x00, 0xFF, // bottom row: green at half alpha, blue
        0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, // top row: red, transparent
        0x00, 0x00, 0x00, 0x00, // mask, bottom row: nothing transparent
        0x40, 0x00, 0x00, 0x00, // mask, top row: the second pixel
    });
    // clang-format on
    EXPECT_EQ(IcoWriter::write({ twoByTwo() }).value_or(QByteArray()), expected);
}

TEST(IcoWriter, QtReadsBitmapEntriesWithTheirAlpha)
{
    const QList<QImage> icons = readAllIcons(IcoWriter::write({ twoByTwo() }).value_or(QByteArray()));
    ASSERT_EQ(icons.size(), 1);
    const QImage &icon = icons.first();
    ASSERT_EQ(icon.size(), QSize(2, 2));
    EXPECT_EQ(icon.pixel(0, 0), qRgba(255, 0, 0, 255));
    // Only the alpha is compared here, since the colour of a fully transparent pixel is not
    // visible.
    EXPECT_EQ(qAlpha(icon.pixel(1, 0)), 0);
    EXPECT_EQ(icon.pixel(0, 1), qRgba(0, 255, 0, 128));
    EXPECT_EQ(icon.pixel(1, 1), qRgba(0, 0, 255, 255));
}

TEST(IcoWriter, SeveralEntriesWithPngForTheLargestSize)
{
    QImage small(1, 1, QImage::Format_RGB32);
    small.fill(qRgb(255, 0, 255));
    QImage large(256, 256, QImage::Format_ARGB32);
    large.fill(qRgba(10, 20, 30, 200));
    const QByteArray bytes = IcoWriter::write({ small, large }).value_or(QByteArray());

    // Covers the first 30 bytes, up to the second entry's size field, which depends on the PNG
    // compressor and is checked separately. The bitmap starts at 6 + 2 × 16 = 38 and takes 40 + 4
    // + 4 = 48 bytes, so the PNG starts at 86.
    const QByteArray expectedDirectory = bytesOf({
        0x00, 0x00, 0x01, 0x00, 0x02, 0x00, // two entries
        0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x20, 0x00, 0x30, 0x00, 0x00, 0x00, 0x26, 0x00, 0x00, 0x00, // 48 at 38
        0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x20, 0x00, // 256 × 256 written as 0 × 0
    });
    // Has to stop the test on failure, because the single bytes read below would lie outside an
    // empty or short array.
    ASSERT_GT(bytes.size(), 86);
    EXPECT_EQ(bytes.left(30), expectedDirectory);
    EXPECT_EQ(bytes.mid(34, 4), bytesOf({ 0x56, 0x00, 0x00, 0x00 })) << "the PNG starts at 86, after the bitmap";
    // Puts the little-endian size field together from its four bytes; the uchar casts keep values
    // above 127 from being sign-extended.
    const quint32 pngSize = quint32(uchar(bytes[30])) | quint32(uchar(bytes[31])) << 8 | quint32(uchar(bytes[32])) << 16
        | quint32(uchar(bytes[33])) << 24;
    EXPECT_EQ(pngSize, quint32(bytes.size() - 86));
    EXPECT_TRUE(bytes.mid(86).startsWith("\x89PNG\r\n\x1A\n"));

    const QList<QImage> icons = readAllIcons(bytes);
    ASSERT_EQ(icons.size(), 2);
    EXPECT_EQ(icons[0].pixel(0, 0), qRgb(255, 0, 255)) << "a picture without alpha is opaque";
    ASSERT_EQ(icons[1].size(), QSize(256, 256));
    EXPECT_EQ(icons[1].pixel(100, 100), qRgba(10, 20, 30, 200));
}

TEST(IcoWriter, RefusesWhatAnIconCannotHold)
{
    // Refused are an empty list, a null image and a side above 256, tried once as width and once
    // as height. The directory has one byte per side and writes 256 as 0, so nothing larger fits.
    EXPECT_FALSE(IcoWriter::write({}).has_value());
    EXPECT_FALSE(IcoWriter::write({ QImage() }).has_value());
    EXPECT_FALSE(IcoWriter::write({ QImage(257, 16, QImage::Format_ARGB32) }).has_value());
    EXPECT_FALSE(IcoWriter::write({ QImage(16, 300, QImage::Format_ARGB32) }).has_value());
    // The largest width still accepted, with a different height, so that swapped size bytes would
    // show. Bytes 6 and 7 are the first two of the first entry, after the 6-byte header.
    QImage wide(256, 16, QImage::Format_ARGB32);
    wide.fill(Qt::white);
    const QByteArray bytes = IcoWriter::write({ wide }).value_or(QByteArray());
    ASSERT_GE(bytes.size(), 8);
    EXPECT_EQ(uchar(bytes[6]), 0) << "width 256";
    EXPECT_EQ(uchar(bytes[7]), 16);
}
