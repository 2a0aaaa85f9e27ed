// Decoding stored picture bytes into a 32-bit picture: by an image item's format code, or by their content.
#include "picturedecoder.h"

#include "platform/graphics/imageformat.h"
#include "platform/graphics/jpegcodec.h"

#include <QBuffer>
#include <QImageReader>

namespace {

DecodedPicture readWith(QImageReader &reader)
{
    DecodedPicture result;
    QImage image;
    if (reader.read(&image))
        result.image = image.convertToFormat(QImage::Format_ARGB32);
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

DecodedPicture decodeByFormat(int imageFormat, QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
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
    if (ImageFormat::sniff(bytes) == ImageFormat::Jpeg)
        return JpegCodec::decode(bytes);
    return decodeWithQt(bytes, QByteArray());
}

} // namespace PictureDecoder
