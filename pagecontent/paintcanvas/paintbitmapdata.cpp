// The "Data" property of the paint canvas's bitmap.
#include "paintbitmapdata.h"

#include "platform/io/binaryreader.h"
#include "platform/io/binarywriter.h"

namespace PaintBitmapData {

namespace {
// Turns a picture into a size header followed by raw 32-bit pixels, and back. Both directions walk
// the pixels row by row in the same order, and read checks the sizes against the byte count before
// it allocates an image.
constexpr int kHeaderSize = 8;
constexpr int kBytesPerPixel = 4;
} // namespace

QByteArray write(const QImage &picture)
{
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0)
        return {};
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    BinaryWriter writer;
    writer.writeInt32(pixels.width());
    writer.writeInt32(pixels.height());
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            writer.writeUInt32(reinterpret_cast<const quint32 *>(pixels.constScanLine(y))[x]);
    return writer.takeBytes();
}

std::optional<QImage> read(QByteArrayView bytes)
{
    if (bytes.size() < kHeaderSize)
        return std::nullopt;
    BinaryReader reader(bytes);
    const qint32 width = reader.readInt32();
    const qint32 height = reader.readInt32();
    if (width < 0 || height < 0)
        return std::nullopt;
    // The product is taken in 64 bits so large sizes cannot overflow. Of 24 bytes, 16 follow the
    // header, room for 4 pixels: 2 x 2 passes, 3 x 2 is refused.
    if (qint64(width) * height > (bytes.size() - kHeaderSize) / kBytesPerPixel)
        return std::nullopt;
    // A zero side is valid and gives a null image.
    if (width == 0 || height == 0)
        return QImage();
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<quint32 *>(picture.scanLine(y))[x] = reader.readUInt32();
    return picture;
}

} // namespace PaintBitmapData
