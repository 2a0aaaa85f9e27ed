// Bitmaps inside drawing streams.
#include "bitmapdata.h"

#include "platform/graphics/bmpwriter.h"

namespace drawing {

namespace {
constexpr int kBitsPerPixel = 24;
// The screen's 96 dots per inch, so that the same picture always gives the same bytes.
constexpr int kDotsPerMetre = 3780;
} // namespace

QByteArray BitmapData::toBmp(const QImage &picture)
{
    if (picture.isNull())
        return {};
    QImage stamped = picture;
    stamped.setDotsPerMeterX(kDotsPerMetre);
    stamped.setDotsPerMeterY(kDotsPerMetre);
    return BmpWriter::write(stamped, kBitsPerPixel).value_or(QByteArray());
}

std::optional<QImage> BitmapData::fromBmp(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QImage();
    QImage picture;
    if (!picture.loadFromData(bytes, "BMP"))
        return std::nullopt;
    return picture;
}

} // namespace drawing
