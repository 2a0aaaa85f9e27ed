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

// False when the picture's header promises more pixels than its bytes can hold: such a picture is damaged and
// is never expanded (a few bytes claiming millions of pixels would take megabytes of memory, and megabytes more
// each time it is saved again). An uncompressed bitmap must hold every row; compressed formats at most what their
// compression can pack into a byte. Bytes whose header says no size pass; their decoder judges them.
bool holdsItsPixels(QByteArrayView bytes);

// The error of a picture that fails holdsItsPixels.
QString promisesTooManyPixelsError();

// The memory one decoded picture may take: an eighth of the machine's memory, at least 256 MB and at most
// 2 GB. Qt's readers take it as their limit from the first decoding on (a smaller limit set before, as a fuzzer
// sets, is kept). A picture larger than that is read scaled down to fit, where its reader can scale.
qint64 PictureMemoryLimitBytes();

} // namespace PictureDecoder
