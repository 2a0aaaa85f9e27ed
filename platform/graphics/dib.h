// The device-independent bitmap that BMP files and icon entries share: its info header and its pixel rows.
#pragma once

#include "platform/io/binarywriter.h"

#include <QImage>
#include <cstdint>

class NearestColorMap;

namespace Dib {

constexpr int InfoHeaderSize = 40;
constexpr uint32_t UncompressedRgb = 0; // BI_RGB

// BITMAPINFOHEADER, 40 bytes:
//   0 int32 header size (40)     4 int32 width               8 int32 height (positive: bottom row first)
//  12 uint16 planes (1)         14 uint16 bits per pixel    16 uint32 compression
//  20 uint32 pixel bytes        24 int32 x pixels per metre 28 int32 y pixels per metre
//  32 uint32 palette entries    36 uint32 important colours (0: all)
struct InfoHeader
{
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitsPerPixel = 0;
    uint32_t pixelBytes = 0;
    int32_t xPixelsPerMetre = 0;
    int32_t yPixelsPerMetre = 0;
    uint32_t paletteEntries = 0;
};

void writeInfoHeader(BinaryWriter &writer, const InfoHeader &header);

// Bytes of one row: bitsPerPixel × width bits rounded up to whole 4-byte words.
qint64 rowStride(qint64 width, int bitsPerPixel);

// Rows of a Format_ARGB32 picture from the bottom up: 24 bits as blue, green, red; 32 bits with alpha after them.
void writeDirectRows(BinaryWriter &writer, const QImage &picture, int bitsPerPixel);
// Rows of palette indexes (1, 4 or 8 bits, the leftmost pixel in the highest bits) from the bottom up.
void writeIndexedRows(BinaryWriter &writer, const QImage &picture, int bitsPerPixel, NearestColorMap &colors);
// One row of bits from the bottom up: a pixel's bit is set where isSet(pixel) holds.
void writeMaskRows(BinaryWriter &writer, const QImage &picture, bool (*isSet)(QRgb pixel));

} // namespace Dib
