// PngWriter: PNG files at the strongest compression.
#include "platform/graphics/pngwriter.h"

#include <QBuffer>
#include <QImageWriter>

namespace PngWriter {

namespace {
// Qt's PNG writer turns quality 0 into zlib's strongest compression, level 9.
constexpr int StrongestCompression = 0;
} // namespace

std::optional<QByteArray> write(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(StrongestCompression);
    if (!writer.write(image))
        return std::nullopt;
    return bytes;
}

} // namespace PngWriter
