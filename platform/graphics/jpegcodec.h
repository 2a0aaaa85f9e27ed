// JPEG pictures through libjpeg: encoding with a quality and progressive output, and decoding.
#pragma once

#include "platform/graphics/decodedpicture.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <optional>

namespace JpegCodec {

// quality 0..100 (values outside are clamped). A grayscale picture is written with one component, every other
// picture as colour; alpha is dropped, so callers that want a background draw the picture onto it first.
// Returns nothing for a null picture or when libjpeg fails.
std::optional<QByteArray> encode(const QImage &image, int quality, bool progressive);

// Grayscale, colour and CMYK (also the inverted CMYK that Adobe programs write) JPEG files. A file that ends
// early shows what arrived; a file libjpeg cannot read, or whose picture would be larger than the picture
// allocation limit, gives an error and no picture.
DecodedPicture decode(QByteArrayView bytes);

} // namespace JpegCodec
