// The "Data" property of the paint canvas's bitmap: its width, height and 32-bit pixels.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <optional>

// Layout, little-endian:
//   offset 0  int32 width w
//   offset 4  int32 height h
//   offset 8  4 x w x h bytes: rows top to bottom, each pixel blue, green, red, alpha
namespace PaintBitmapData {

// Empty for an empty picture (the property is then not written).
QByteArray write(const QImage &picture);
// Nothing when the sizes are negative or the pixels do not fit in the bytes; bytes after the pixels are ignored.
std::optional<QImage> read(QByteArrayView bytes);

} // namespace PaintBitmapData
