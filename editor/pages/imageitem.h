// ImageItem: an image item's stored picture: its format code, decoding, and the preview and icon made from it.
#pragma once

#include "platform/graphics/decodedpicture.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace ImageItem {

// The format code of a picture file by its extension, compared in lower case; 0 for any other extension.
int32_t formatOfFileName(const QString &fileName);
// The picture dialog's filter: every extension with a code, together and one by one.
QString pictureFilter();

// DecodeImageStream: the stored bytes as a 32-bit picture by the format code. Empty bytes and the codes with no
// decoder give no picture; damaged bytes give the reader's error.
DecodedPicture DecodeImageStream(int32_t imageFormat, const QByteArray &bytes);
// MakePreviewStream: the picture fitted into 64 x 64 as a 32-bit BMP file; empty when nothing was decoded.
QByteArray MakePreviewStream(int32_t imageFormat, const QByteArray &bytes);
// The preview stream of a picture decoded already.
QByteArray PreviewStreamOf(const QImage &picture);
// MakeIconStream: the picture fitted into 16 x 16 at the top left of a 16 x 16 24-bit picture whose uncovered
// part is magenta, as an ICO file; empty when nothing was decoded.
QByteArray MakeIconStream(int32_t imageFormat, const QByteArray &bytes);

} // namespace ImageItem
