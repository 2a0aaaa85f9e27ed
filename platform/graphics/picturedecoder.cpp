// Decoding stored picture bytes into a 32-bit picture: by an image item's format code, or by their content.
#include "picturedecoder.h"

#include "platform/graphics/imageformat.h"
#include "platform/graphics/jpegcodec.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

// The most pixels a byte of each compressed format can stand for, with room to spare: deflate packs at most
// 1032 bytes into one and a PNG row may hold 8 pixels a byte; a GIF code of 12 bits stands for at most 4096
// pixels; a JPEG block of 64 pixels takes at least one bit per scan. Formats not listed take the largest.
constexpr qint64 PngPixelsPerByte = 8 * 1032 + 64;
constexpr qint64 GifPixelsPerByte = 4096;
constexpr qint64 JpegPixelsPerByte = 1024;
// A run-length coded bitmap packs at most 255 pixels into two bytes.
constexpr qint64 RlePixelsPerByte = 128;

struct BmpLayout
{
    qint64 width = 0;
    qint64 height = 0;
    int bitsPerPixel = 0;
    quint32 compression = 0;
    qint64 pixelBytes = 0; // the bytes after the header and palette
};

constexpr qsizetype BmpFileHeaderSize = 14;
constexpr quint32 BmpCoreHeaderSize = 12;
constexpr quint32 BmpInfoHeaderSize = 40;
constexpr quint32 BiRgb = 0;
constexpr quint32 BiRle8 = 1;
constexpr quint32 BiRle4 = 2;
constexpr quint32 BiBitfields = 3;

template <typename T> T readLe(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.data() + offset);
}

// The BMP file header and the size fields of its info header:
// 0 "BM"; 10 uint32 offset of the pixels; 14 uint32 info header size; a core header (12) has uint16 width at 18,
// uint16 height at 20 and uint16 bits at 24; a longer one int32 width at 18, int32 height at 22, uint16 bits at 28
// and uint32 compression at 30.
std::optional<BmpLayout> bmpLayout(QByteArrayView bytes)
{
    if (bytes.size() < BmpFileHeaderSize + 4 || bytes[0] != 'B' || bytes[1] != 'M')
        return std::nullopt;
    const quint32 headerSize = readLe<quint32>(bytes, 14);
    BmpLayout layout;
    if (headerSize == BmpCoreHeaderSize && bytes.size() >= 26) {
        layout.width = readLe<quint16>(bytes, 18);
        layout.height = readLe<quint16>(bytes, 20);
        layout.bitsPerPixel = readLe<quint16>(bytes, 24);
    } else if (headerSize >= BmpInfoHeaderSize && bytes.size() >= 34) {
        layout.width = qAbs(qint64(readLe<qint32>(bytes, 18)));
        layout.height = qAbs(qint64(readLe<qint32>(bytes, 22)));
        layout.bitsPerPixel = readLe<quint16>(bytes, 28);
        layout.compression = readLe<quint32>(bytes, 30);
    } else {
        return std::nullopt;
    }
    const quint32 pixelOffset = readLe<quint32>(bytes, 10);
    const qint64 start = pixelOffset >= BmpFileHeaderSize + headerSize && pixelOffset <= quint32(bytes.size())
        ? pixelOffset
        : BmpFileHeaderSize + headerSize;
    layout.pixelBytes = qMax<qint64>(0, bytes.size() - start);
    return layout;
}

bool bmpHoldsItsPixels(const BmpLayout &layout)
{
    if (layout.width == 0 || layout.height == 0)
        return true;
    switch (layout.compression) {
    case BiRgb:
    case BiBitfields: {
        if (layout.bitsPerPixel <= 0)
            return true; // the decoder refuses it
        const qint64 stride = (layout.width * layout.bitsPerPixel + 31) / 32 * 4;
        return stride <= layout.pixelBytes / layout.height;
    }
    case BiRle8:
    case BiRle4:
        return layout.width * layout.height / RlePixelsPerByte <= layout.pixelBytes;
    default:
        return true; // JPEG or PNG inside: the size rule of that format is not known here
    }
}

qint64 pixelsPerByte(const QByteArray &format)
{
    if (format == "gif")
        return GifPixelsPerByte;
    if (format == "jpeg" || format == "jpg")
        return JpegPixelsPerByte;
    return PngPixelsPerByte;
}

constexpr qint64 Megabyte = 1024 * 1024;
// Qt's readers allow 128 MB by default (256 MB in later versions); a limit below that was set on purpose.
constexpr qint64 QtSmallestDefaultLimitBytes = 128 * Megabyte;
constexpr qint64 LeastLimitBytes = 256 * Megabyte;
constexpr qint64 MostLimitBytes = 2048 * Megabyte - Megabyte; // Qt counts the limit in an int of megabytes
constexpr qint64 DecodedBytesPerPixel = 4;

// Raises Qt's limit to ours once; a limit set lower on purpose before (Qt's default aside) stays.
void allowPicturesTheMachineHolds()
{
    static std::once_flag raised;
    std::call_once(raised, [] {
        const qint64 current = qint64(QImageReader::allocationLimit()) * Megabyte;
        if (current >= QtSmallestDefaultLimitBytes)
            QImageReader::setAllocationLimit(int(std::max(current, PictureDecoder::PictureMemoryLimitBytes()) / Megabyte));
    });
}

// A picture whose pixels would pass the limit is read at the largest size that fits, keeping its proportions.
bool scaleToLimit(QImageReader &reader)
{
    const QSize full = reader.size();
    const qint64 limit = qint64(QImageReader::allocationLimit()) * Megabyte;
    if (!full.isValid() || full.isEmpty() || limit <= 0)
        return false;
    const qint64 bytes = qint64(full.width()) * full.height() * DecodedBytesPerPixel;
    if (bytes <= limit || !reader.supportsOption(QImageIOHandler::ScaledSize))
        return false;
    const double factor = std::sqrt(double(limit) / double(bytes)) * 0.98;
    reader.setScaledSize(QSize(std::max(1, int(full.width() * factor)), std::max(1, int(full.height() * factor))));
    return true;
}

DecodedPicture readWith(QImageReader &reader)
{
    DecodedPicture result;
    result.scaled = scaleToLimit(reader);
    QImage image;
    if (reader.read(&image))
        result.image = std::move(image).convertToFormat(QImage::Format_ARGB32); // in place where it can
    else
        result.error = QStringLiteral("The picture cannot be read: %1").arg(reader.errorString());
    return result;
}

// Qt reads from a device; the buffer shares the caller's bytes without copying them.
DecodedPicture decodeWithQt(QByteArrayView bytes, const QByteArray &format)
{
    const QByteArray shared = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer;
    buffer.setData(shared);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    if (format.isEmpty() && !reader.canRead())
        return {}; // no reader recognises the bytes
    return readWith(reader);
}

bool qtCanDecode(const QByteArray &format)
{
    return !format.isEmpty() && QImageReader::supportedImageFormats().contains(format);
}

} // namespace

namespace PictureDecoder {

QString promisesTooManyPixelsError()
{
    return QStringLiteral("The picture is damaged: its header promises more pixels than its bytes hold.");
}

bool holdsItsPixels(QByteArrayView bytes)
{
    if (const std::optional<BmpLayout> bmp = bmpLayout(bytes))
        return bmpHoldsItsPixels(*bmp);
    const QByteArray shared = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer;
    buffer.setData(shared);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return true;
    const qint64 pixels = qint64(size.width()) * size.height();
    return pixels / pixelsPerByte(reader.format()) <= bytes.size();
}

qint64 PictureMemoryLimitBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    const qint64 physical = pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
    return std::clamp(physical / 8, LeastLimitBytes, MostLimitBytes);
}

DecodedPicture decodeByFormat(int imageFormat, QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    allowPicturesTheMachineHolds();
    if (!holdsItsPixels(bytes))
        return { QImage(), promisesTooManyPixelsError() };
    if (imageFormat == ImageFormat::Jpeg)
        return JpegCodec::decode(bytes);
    const QByteArray format = ImageFormat::qtFormatName(imageFormat);
    if (!qtCanDecode(format))
        return {};
    return decodeWithQt(bytes, format);
}

DecodedPicture decodeAny(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    allowPicturesTheMachineHolds();
    if (!holdsItsPixels(bytes))
        return { QImage(), promisesTooManyPixelsError() };
    const int sniffed = ImageFormat::sniff(bytes);
    if (sniffed == ImageFormat::Jpeg)
        return JpegCodec::decode(bytes);
    // A signature names the reader at once; asking every reader whether it knows the bytes costs more than the
    // decoding of a small picture. Bytes that reader refuses still get every other reader's try.
    const QByteArray format = ImageFormat::qtFormatName(sniffed);
    if (!format.isEmpty()) {
        DecodedPicture named = decodeWithQt(bytes, format);
        if (!named.image.isNull())
            return named;
    }
    return decodeWithQt(bytes, QByteArray());
}

} // namespace PictureDecoder
