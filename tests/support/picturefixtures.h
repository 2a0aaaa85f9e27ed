// Small picture files for the decoding tests and the picture fuzz seeds, written without the program's code.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace PictureFixtures {

// A 2 × 2 picture: top row red, green; bottom row blue, white (opaque).
QImage quadrantPicture();
// The same four colours as a 24-bit BMP file, bytes spelled out.
QByteArray quadrantBmp();
// A damaged 24-bit BMP: its header claims 1 × 16,318,465 pixels (65 MB decoded) and 8 bytes of pixels follow.
QByteArray oversizedBmp();
// A 1 × 1 GIF whose one pixel is white, bytes spelled out.
QByteArray whitePixelGif();
// A picture of 32 × 32 pixels made of four flat 16 × 16 squares (red, green, blue, grey) with an alpha of
// 128 in the bottom right square: flat squares survive JPEG compression nearly unchanged.
QImage squaresPicture();
// Files written by Qt's own writers.
QByteArray pngOf(const QImage &image);
QByteArray jpegOf(const QImage &image, int quality);
QByteArray tiffOf(const QImage &image);
// A picture of one opaque colour, written by Qt's writer of the format ("PNG", "ICO", ...).
QByteArray flatPictureFile(QSize size, QColor colour, const char *format = "PNG");

} // namespace PictureFixtures
