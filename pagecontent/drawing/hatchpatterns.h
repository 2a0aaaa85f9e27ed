// The 8 x 8 hatch patterns of pattern fills, one per FillPatternType.
#pragma once

#include "pagecontent/drawing/drawingtypes.h"

#include <QImage>
#include <array>

namespace drawing {

class HatchPatterns
{
public:
    static constexpr int kSize = 8;
    // Eight rows of eight pixels, the leftmost pixel in the highest bit; a set bit is a hatch line pixel.
    static std::array<uint8_t, kSize> rows(FillPatternType pattern);
    // The pattern as an 8 x 8 ARGB picture: hatch lines in foreground, the rest in background.
    static QImage image(FillPatternType pattern, uint32_t foreground, uint32_t background);
};

} // namespace drawing
