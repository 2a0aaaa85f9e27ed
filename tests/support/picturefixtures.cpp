// Small picture files for the decoding tests and the picture fuzz seeds, written without the program's code.
#include "picturefixtures.h"

#include <QBuffer>

namespace {

QByteArray savedAs(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

} // namespace

namespace PictureFixtures {

QImage quadrantPicture()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    return image;
}

QByteArray quadrantBmp()
{
    // clang-format off
    static const unsigned char bytes[] = {
        // file header: "BM", file size 70, reserved, pixels at 54
        0x42, 0x4D, 0x46, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00,
        // info header: 40 bytes, 2 × 2, 1 plane, 24 bits, uncompressed, 16 pixel bytes, 2835 px/m, no palette
        0x28, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        // bottom row first, blue green red per pixel, padded to 8 bytes: blue, white
        0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
        // top row: red, green
        0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00,
    };
    // clang-format on
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

QByteArray oversizedBmp()
{
    // clang-format off
    static const unsigned char bytes[] = {
        // file header: "BM", file size 62, reserved, pixels at 54
        0x42, 0x4D, 0x3E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00,
        // info header: 40 bytes, width 1, height 16,318,465 (0x00F90001), 1 plane, 24 bits, uncompressed
        0x28, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0xF9, 0x00, 0x01, 0x00, 0x18, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        // two rows of one pixel each, where millions are promised
        0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00,
    };
    // clang-format on
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

QByteArray whitePixelGif()
{
    static const unsigned char bytes[] = { 0x47, 0x49, 0x46, 0x38, 0x39, 0x61, // "GIF89a"
        0x01, 0x00, 0x01, 0x00, // 1 × 1
        0x80, 0x00, 0x00, // global colour table of 2 entries, background 0, no aspect
        0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, // white, black
        0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, // image at (0, 0), 1 × 1, no local table
        0x02, 0x02, 0x44, 0x01, 0x00, // LZW minimum code size 2, one block: clear, index 0, end
        0x3B }; // trailer
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

QImage squaresPicture()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    const QRgb colors[4] = { qRgb(220, 30, 40), qRgb(20, 200, 60), qRgb(30, 50, 210), qRgba(128, 128, 128, 128) };
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, colors[(y / 16) * 2 + x / 16]);
    }
    return image;
}

QByteArray pngOf(const QImage &image)
{
    return savedAs(image, "PNG");
}

QByteArray jpegOf(const QImage &image, int quality)
{
    return savedAs(image, "JPEG", quality);
}

QByteArray tiffOf(const QImage &image)
{
    return savedAs(image, "TIFF");
}

QByteArray flatPictureFile(QSize size, QColor colour, const char *format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return savedAs(picture, format);
}

} // namespace PictureFixtures
