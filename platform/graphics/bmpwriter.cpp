// Writes pictures as Windows BMP files with 1, 4, 8, 24 or 32 bits per pixel.
#include "bmpwriter.h"

#include "platform/graphics/dib.h"
#include "platform/graphics/palette.h"

#include <limits>

namespace {

// Builds a complete BMP file in memory from a QImage. The write function checks its arguments,
// converts the picture to ARGB32, settles the palette and works out all sizes before the first
// byte goes out, because the header at the front already states the file size and the pixel
// offset. Headers, palette and pixel rows then go to one BinaryWriter in file order, the rows and
// the info header through the Dib functions.
constexpr int FileHeaderSize = 14;
constexpr int PaletteEntrySize = 4;
constexpr char Signature[] = "BM";

bool isIndexed(int bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8;
}

bool isSupported(int bitsPerPixel)
{
    return isIndexed(bitsPerPixel) || bitsPerPixel == 24 || bitsPerPixel == 32;
}

void writeFileHeader(BinaryWriter &writer, quint32 fileSize, quint32 pixelOffset)
{
    writer.writeBytes(QByteArrayView(Signature, 2));
    writer.writeUInt32(fileSize);
    writer.writeUInt16(0);
    writer.writeUInt16(0);
    writer.writeUInt32(pixelOffset);
}

void writePalette(BinaryWriter &writer, const QList<QRgb> &palette)
{
    for (const QRgb color : palette) {
        writer.writeUInt8(static_cast<uint8_t>(qBlue(color)));
        writer.writeUInt8(static_cast<uint8_t>(qGreen(color)));
        writer.writeUInt8(static_cast<uint8_t>(qRed(color)));
        writer.writeUInt8(0);
    }
}

} // namespace

namespace BmpWriter {

std::optional<QByteArray> write(const QImage &image, int bitsPerPixel, const QList<QRgb> &palette)
{
    if (image.isNull() || !isSupported(bitsPerPixel))
        return std::nullopt;
    // 4 bits allow 1 << 4 = 16 entries. The direct depths get 0, so a non-empty palette passed
    // with 24 or 32 bits is refused.
    const int maxEntries = isIndexed(bitsPerPixel) ? 1 << bitsPerPixel : 0;
    if (palette.size() > maxEntries)
        return std::nullopt;
    // The Dib row functions read scan lines as QRgb values, so the rows must be 32-bit with
    // straight alpha.
    const QImage picture = image.convertToFormat(QImage::Format_ARGB32);
    const QList<QRgb> colors = !isIndexed(bitsPerPixel)
        ? QList<QRgb>()
        : (palette.isEmpty() ? Palette::medianCut(picture, maxEntries) : palette);

    // Sizes stay 64-bit until the check below, so the casts to quint32 cannot cut them off. A 3 ×
    // 2 picture at 24 bits has 12-byte rows, 24 pixel bytes, an offset of 14 + 40 = 54 and a file
    // size of 78.
    const qint64 pixelBytes = Dib::rowStride(picture.width(), bitsPerPixel) * picture.height();
    const qint64 pixelOffset = FileHeaderSize + Dib::InfoHeaderSize + qint64(colors.size()) * PaletteEntrySize;
    if (pixelOffset + pixelBytes > std::numeric_limits<quint32>::max())
        return std::nullopt;

    BinaryWriter writer;
    writer.reserve(pixelOffset + pixelBytes);
    writeFileHeader(writer, quint32(pixelOffset + pixelBytes), quint32(pixelOffset));
    Dib::writeInfoHeader(writer,
        { picture.width(), picture.height(), static_cast<uint16_t>(bitsPerPixel), quint32(pixelBytes),
            image.dotsPerMeterX(), image.dotsPerMeterY(), static_cast<uint32_t>(colors.size()) });
    writePalette(writer, colors);
    if (isIndexed(bitsPerPixel)) {
        // Built from the same list that was written as the palette, so the indexes in the rows
        // refer to the entries in the file.
        NearestColorMap nearest(colors);
        Dib::writeIndexedRows(writer, picture, bitsPerPixel, nearest);
    } else {
        Dib::writeDirectRows(writer, picture, bitsPerPixel);
    }
    return writer.takeBytes();
}

} // namespace BmpWriter
