// The frame size of a Flash movie, read from the header of an uncompressed SWF file.
#pragma once

#include <QByteArrayView>
#include <QSize>
#include <optional>

// Layout: "FWS" (uncompressed) or "CWS" (the rest zlib-compressed), version byte, int32 file length, then the
// frame rectangle as a bit field read from the most significant bit of each byte on: N = 5 bits, then Xmin,
// Xmax, Ymin and Ymax of N bits each, in twips (20 to the pixel).
namespace SwfHeader {

constexpr int TwipsPerPixel = 20;

// Width Xmax div 20 and height Ymax div 20; nothing for a compressed movie (its rectangle lies inside the
// compressed data) or bytes too short to hold the rectangle.
std::optional<QSize> frameSize(QByteArrayView movie);

} // namespace SwfHeader
