// The device-independent bitmap that BMP files and icon entries share: its info header and its pixel rows.
#include "dib.h"

#include "platform/graphics/palette.h"

#include <QByteArray>

namespace {

// Writes the parts of a bitmap that come after any file or directory header: the 40-byte info
// header and the pixel rows. The row writers take rowStride as the length of a row and go from the
// last scan line to the first. Direct rows are filled byte by byte, while indexed and mask rows
// both go through packRow, which asks a callback for each pixel's value. Callers pass the same
// depth to the header and the rows, and write the header first.
constexpr int BitsPerByte = 8;
constexpr int RowAlignment = 4;

const QRgb *rowOf(const QImage &picture, int y)
{
    // Holds only for pictures with 32 bits per pixel; other formats would be misread.
    return reinterpret_cast<const QRgb *>(picture.constScanLine(y));
}

// Packs one value per pixel into a row of bitsPerPixel-bit fields, the leftmost pixel in the highest bits.
template <typename ValueOf> QByteArray packRow(int width, int bitsPerPixel, qint64 stride, ValueOf valueOf)
{
    // Starts zeroed because the loop only ORs bits in; unused low bits and the padding bytes stay
    // 0.
    QByteArray row(stride, '\0');
    auto *bytes = reinterpret_cast<unsigned char *>(row.data());
    const int pixelsPerByte = BitsPerByte / bitsPerPixel;
    for (int x = 0; x < width; ++x) {
        // With 4 bits, x = 0 gives shift 4 and x = 1 gives shift 0, both in byte 0. With 1 bit, x
        // = 0 gives shift 7 and x = 7 gives shift 0. A value wider than bitsPerPixel would spill
        // into its left neighbours.
        const int shift = BitsPerByte - bitsPerPixel * (x % pixelsPerByte + 1);
        bytes[x / pixelsPerByte] |= static_cast<unsigned char>(valueOf(x) << shift);
    }
    return row;
}

} // namespace

namespace Dib {

void writeInfoHeader(BinaryWriter &writer, const InfoHeader &header)
{
    writer.writeInt32(InfoHeaderSize);
    writer.writeInt32(header.width);
    // Written as given: an icon entry passes twice its picture's height here to count the mask
    // rows too.
    writer.writeInt32(header.height);
    writer.writeUInt16(1); // planes
    writer.writeUInt16(header.bitsPerPixel);
    writer.writeUInt32(UncompressedRgb);
    writer.writeUInt32(header.pixelBytes);
    writer.writeInt32(header.xPixelsPerMetre);
    writer.writeInt32(header.yPixelsPerMetre);
    writer.writeUInt32(header.paletteEntries);
    writer.writeUInt32(0); // every colour is important
}

qint64 rowStride(qint64 width, int bitsPerPixel)
{
    // Rounds up twice, first to bytes and then to 4-byte words: 3 pixels at 24 bits are 72 bits, 9
    // bytes, a stride of 12; 33 pixels at 1 bit are 5 bytes, a stride of 8.
    const qint64 bytes = (width * bitsPerPixel + BitsPerByte - 1) / BitsPerByte;
    return (bytes + RowAlignment - 1) / RowAlignment * RowAlignment;
}

void writeDirectRows(BinaryWriter &writer, const QImage &picture, int bitsPerPixel)
{
    const int bytesPerPixel = bitsPerPixel / BitsPerByte;
    // One buffer serves every row. The pixels overwrite the same bytes each time and the padding
    // after them keeps its zeros.
    QByteArray row(rowStride(picture.width(), bitsPerPixel), '\0');
    for (int y = picture.height() - 1; y >= 0; --y) {
        const QRgb *pixels = rowOf(picture, y);
        char *out = row.data();
        for (int x = 0; x < picture.width(); ++x, out += bytesPerPixel) {
            out[0] = static_cast<char>(qBlue(pixels[x]));
            out[1] = static_cast<char>(qGreen(pixels[x]));
            out[2] = static_cast<char>(qRed(pixels[x]));
            // At 24 bits there is no fourth byte: with 4 pixels the row is exactly 12 bytes, and
            // the last pixel's alpha would land past its end.
            if (bytesPerPixel == 4)
                out[3] = static_cast<char>(qAlpha(pixels[x]));
        }
        writer.writeBytes(row);
    }
}

void writeIndexedRows(BinaryWriter &writer, const QImage &picture, int bitsPerPixel, NearestColorMap &colors)
{
    const qint64 stride = rowStride(picture.width(), bitsPerPixel);
    for (int y = picture.height() - 1; y >= 0; --y) {
        const QRgb *pixels = rowOf(picture, y);
        writer.writeBytes(
            packRow(picture.width(), bitsPerPixel, stride, [&](int x) { return colors.indexOf(pixels[x]); }));
    }
}

void writeMaskRows(BinaryWriter &writer, const QImage &picture, bool (*isSet)(QRgb pixel))
{
    constexpr int MaskBits = 1;
    const qint64 stride = rowStride(picture.width(), MaskBits);
    for (int y = picture.height() - 1; y >= 0; --y) {
        const QRgb *pixels = rowOf(picture, y);
        writer.writeBytes(packRow(picture.width(), MaskBits, stride, [&](int x) { return isSet(pixels[x]) ? 1 : 0; }));
    }
}

} // namespace Dib
