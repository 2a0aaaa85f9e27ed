// The format codes an image item stores for its picture bytes, and recognising a format from the bytes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace ImageFormat {

constexpr int None = 0;
constexpr int Bmp = 100;
constexpr int Jpeg = 101;
constexpr int Png = 102;
constexpr int Gif = 103;
constexpr int Pcx = 104;
constexpr int Tiff = 105;
constexpr int Dcx = 106;
constexpr int Tga = 107;
constexpr int Emf = 108;
constexpr int Wmf = 109;
constexpr int Psd = 110;
constexpr int Psp = 111;

// The code of the format whose signature the bytes start with, or None. PCX and TGA files carry no
// signature and are never recognised. A JPEG is recognised by its start-of-image marker FF D8 alone.
int sniff(QByteArrayView bytes);

// The Qt image format name that decodes a code's pictures ("bmp", "png", ...), or an empty name for the codes
// whose pictures load as an empty picture. JPEG is decoded by libjpeg, not Qt, and also has no name here.
QByteArray qtFormatName(int code);

} // namespace ImageFormat
