// Lengths of RTF (twips) and of our styles (pixels at 96 per inch), shared by the RTF reader and writer.
#pragma once

#include <QtGlobal>

namespace RtfUnits {

constexpr int TwipsPerPixel = 15; // 1440 twips per inch, 96 pixels per inch

// Rounded to the nearest pixel, halves away from zero.
constexpr int pixels(qint64 twips)
{
    const int half = TwipsPerPixel / 2;
    return int(twips >= 0 ? (twips + half) / TwipsPerPixel : -((-twips + half) / TwipsPerPixel));
}

constexpr qint64 twips(int pixels)
{
    return qint64(pixels) * TwipsPerPixel;
}

} // namespace RtfUnits
