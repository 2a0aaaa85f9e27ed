// Bitmaps inside drawing streams: a BMP file with 24 bits per pixel, as the pictures and textures store them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace drawing {

class BitmapData
{
public:
    // A 24-bit BMP file (rows bottom up as blue, green, red, padded to 4 bytes) marked 3780 pixels per metre
    // both ways; alpha is dropped. Empty for a null picture.
    static QByteArray toBmp(const QImage &picture);
    // Nothing when the bytes are no picture; an empty picture for no bytes.
    static std::optional<QImage> fromBmp(QByteArrayView bytes);

private:
    static QByteArray encode(const QImage &picture);
};

} // namespace drawing
