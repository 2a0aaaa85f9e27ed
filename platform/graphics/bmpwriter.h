// Writes pictures as Windows BMP files with 1, 4, 8, 24 or 32 bits per pixel.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>
#include <optional>

namespace BmpWriter {

// Layout: BITMAPFILEHEADER (14 bytes: "BM", uint32 file size, two uint16 zeros, uint32 offset of the pixels),
// BITMAPINFOHEADER (40 bytes, see dib.h), the palette (blue, green, red, 0 per entry; 1, 4 and 8 bits only),
// then the rows from the bottom up, each padded to a multiple of 4 bytes.
//
// With 1, 4 or 8 bits each pixel takes the nearest palette colour. The palette is the one given (at most
// 2^bits entries), or else one made from the picture (its own colours when it has few enough, else a
// median-cut palette). With 24 bits alpha is dropped; with 32 bits it is the fourth byte of each pixel.
// Returns nothing for a null picture, an unsupported bit depth or a palette with too many entries.
std::optional<QByteArray> write(const QImage &image, int bitsPerPixel, const QList<QRgb> &palette = {});

} // namespace BmpWriter
