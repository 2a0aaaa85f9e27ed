// Decoding stored picture bytes into a 32-bit picture: by an image item's format code, or by their content.
#pragma once

#include "platform/graphics/decodedpicture.h"

#include <QByteArrayView>

namespace PictureDecoder {

// BMP, JPEG, PNG and GIF (the first frame) by their codes; Photoshop when Qt has a reader for it. Every other
// code, and empty bytes, give no picture and no error, so the caller keeps the bytes and shows an empty
// picture. Bytes that do not read as the code's format give an error.
DecodedPicture decodeByFormat(int imageFormat, QByteArrayView bytes);

// Any picture format that libjpeg or Qt's readers recognise from the bytes (icons, TIFF and TGA too). Bytes
// of no recognised format give no picture and no error.
DecodedPicture decodeAny(QByteArrayView bytes);

} // namespace PictureDecoder
