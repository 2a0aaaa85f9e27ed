// Writes pictures as one Windows icon (ICO) file with one entry per picture.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <optional>

namespace IcoWriter {

// Layout: ICONDIR (uint16 0, uint16 type 1, uint16 entry count), one 16-byte ICONDIRENTRY per picture
// (uint8 width and uint8 height, 0 meaning 256; uint8 colour count 0; uint8 0; uint16 planes 1; uint16 bits
// per pixel 32; uint32 bytes of the entry's data; uint32 offset of the data from the start of the file), then
// each entry's data in the same order.
//
// A picture of up to 255 × 255 pixels is stored as a 32-bit bitmap: BITMAPINFOHEADER with twice the height,
// the colour rows (blue, green, red, alpha) from the bottom up, then the 1-bit mask rows (set where the pixel
// is fully transparent), each row padded to 4 bytes. A picture 256 pixels wide or high is stored as PNG.
// Returns nothing when there is no picture, a picture is null or larger than 256 on either side, or there
// are more pictures than the directory can count.
std::optional<QByteArray> write(const QList<QImage> &images);

} // namespace IcoWriter
