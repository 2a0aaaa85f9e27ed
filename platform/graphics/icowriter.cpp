// Writes pictures as one Windows icon (ICO) file with one entry per picture.
#include "icowriter.h"

#include "platform/graphics/dib.h"
#include "platform/io/binarywriter.h"

#include <QBuffer>
#include <limits>

namespace {

// Builds an icon file in memory in two passes. The first encodes each picture on its own, as PNG
// or as a bitmap with a mask, and gives up on the whole file if one picture does not fit. The
// second writes the directory and then the encoded data; it needs the first to be finished,
// because each directory entry states the size and file offset of its data. The entries and the
// data blocks must keep the same order.
constexpr int DirectorySize = 6;
constexpr int EntrySize = 16;
constexpr uint16_t IconType = 1;
constexpr int BitsPerPixel = 32;
constexpr int MaskBitsPerPixel = 1;
constexpr int LargestSide = 256;

bool fitsAnEntry(const QImage &image)
{
    return !image.isNull() && image.width() <= LargestSide && image.height() <= LargestSide;
}

bool isStoredAsPng(const QImage &image)
{
    // Equality is enough because fitsAnEntry has already refused larger sides.
    return image.width() == LargestSide || image.height() == LargestSide;
}

bool isTransparent(QRgb pixel)
{
    // Partly transparent pixels, alpha 1 to 254, leave their mask bit clear and rely on the alpha
    // byte in the colour rows.
    return qAlpha(pixel) == 0;
}

QByteArray pngData(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QByteArray bitmapData(const QImage &picture)
{
    // For 16 × 16 pixels the colour rows take 64 × 16 = 1024 bytes and the mask rows 4 × 16 = 64,
    // so the header states 1088 pixel bytes and a height of 32.
    const qint64 colorBytes = Dib::rowStride(picture.width(), BitsPerPixel) * picture.height();
    const qint64 maskBytes = Dib::rowStride(picture.width(), MaskBitsPerPixel) * picture.height();
    BinaryWriter writer;
    Dib::writeInfoHeader(writer,
        { picture.width(), 2 * picture.height(), BitsPerPixel, static_cast<uint32_t>(colorBytes + maskBytes), 0, 0,
            0 });
    Dib::writeDirectRows(writer, picture, BitsPerPixel);
    Dib::writeMaskRows(writer, picture, isTransparent);
    return writer.takeBytes();
}

QByteArray entryData(const QImage &image)
{
    // Both encodings start from straight-alpha ARGB32, which the row writers and isTransparent
    // read as QRgb.
    const QImage picture = image.convertToFormat(QImage::Format_ARGB32);
    return isStoredAsPng(picture) ? pngData(picture) : bitmapData(picture);
}

// 256 does not fit the byte; the format writes it as 0.
uint8_t sideByte(int side)
{
    return static_cast<uint8_t>(side == LargestSide ? 0 : side);
}

void writeEntry(BinaryWriter &writer, const QImage &image, const QByteArray &data, quint32 offset)
{
    writer.writeUInt8(sideByte(image.width()));
    writer.writeUInt8(sideByte(image.height()));
    writer.writeUInt8(0); // no palette
    writer.writeUInt8(0); // reserved
    writer.writeUInt16(1); // planes
    writer.writeUInt16(BitsPerPixel);
    writer.writeUInt32(static_cast<uint32_t>(data.size()));
    writer.writeUInt32(offset);
}

} // namespace

namespace IcoWriter {

std::optional<QByteArray> write(const QList<QImage> &images)
{
    // The directory stores the count in 16 bits, so 65535 pictures are the most it can hold.
    if (images.isEmpty() || images.size() > std::numeric_limits<uint16_t>::max())
        return std::nullopt;
    QList<QByteArray> data;
    for (const QImage &image : images) {
        if (!fitsAnEntry(image))
            return std::nullopt;
        data.append(entryData(image));
    }
    BinaryWriter writer;
    writer.writeUInt16(0); // reserved
    writer.writeUInt16(IconType);
    writer.writeUInt16(static_cast<uint16_t>(images.size()));
    // Data begins right after the directory: with two pictures the first offset is 6 + 2 × 16 =
    // 38, and the second is 38 plus the size of the first block.
    quint32 offset = DirectorySize + EntrySize * images.size();
    for (qsizetype index = 0; index < images.size(); ++index) {
        writeEntry(writer, images[index], data[index], offset);
        offset += data[index].size();
    }
    for (const QByteArray &entry : data)
        writer.writeBytes(entry);
    return writer.takeBytes();
}

} // namespace IcoWriter
