// The result of decoding stored picture bytes: a 32-bit picture, nothing, or why the bytes could not be read.
#pragma once

#include <QImage>
#include <QString>

// Decoded pictures are QImage::Format_ARGB32: straight (not premultiplied) alpha, so every pixel reads as the
// TColor32 value the pictures and paintings hold, and alpha survives a BMP, ICO or PNG round trip exactly.
struct DecodedPicture
{
    QImage image; // null when nothing was decoded: empty bytes, a format with no decoder here, or damage
    QString error; // why bytes of a format that is decoded here could not be read; empty otherwise
    // The bytes end before the picture does (or hold damage the decoder stepped over): the image shows what
    // arrived, the rest grey.
    bool incomplete = false;
    // The picture was larger than the memory pictures may take, and the image is a scaled-down copy of it.
    bool scaled = false;

    bool isDamaged() const { return !error.isEmpty(); }
    bool hasPicture() const { return !image.isNull(); }
};
