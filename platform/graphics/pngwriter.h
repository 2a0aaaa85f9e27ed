// PngWriter: pictures as PNG files at zlib's strongest compression, as paintings and board pictures are kept.
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace PngWriter {

// The picture with its alpha channel as a PNG file at compression level 9; nothing for a null picture or a
// failing writer.
std::optional<QByteArray> write(const QImage &image);

} // namespace PngWriter
