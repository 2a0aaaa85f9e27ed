// MarchingAnts: the moving dashed border of the capture rectangle: 5 white and 3 red pixels, shifting over time.
#include "core/capture/marchingants.h"

namespace MarchingAnts {

// Colours a moving border by running a single bit around the rectangle: each pixel shifts it left
// one place, and it comes round after eight pixels. From 128 the patterns are 1, 2, 4, 8, 16
// (white), then 32, 64, 128 (red).
quint8 nextPattern(quint8 pattern)
{
    return (pattern & 0x7F) == 0 ? 1 : quint8(pattern << 1);
}

quint8 nextStart(quint8 start)
{
    // Starts run 128, 32, 8; the next shift gives 2, so 128 returns.
    const quint8 shifted = quint8(start >> 2);
    return shifted < 4 ? PatternStart : shifted;
}

bool isWhite(quint8 pattern)
{
    return pattern < 32;
}

std::vector<BorderPixel> border(const QRect &rect, quint8 start)
{
    std::vector<BorderPixel> pixels;
    quint8 pattern = start;
    const auto add = [&](int x, int y) {
        pattern = nextPattern(pattern);
        pixels.push_back({ QPoint(x, y), isWhite(pattern) ? White : Red });
    };
    // An empty rectangle has right = left - 1 and bottom = top - 1, so no loop runs.
    const int left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
    for (int x = left; x <= right; ++x)
        add(x, top);
    for (int y = top; y <= bottom; ++y)
        add(right, y);
    for (int x = right; x >= left; --x)
        add(x, bottom);
    for (int y = bottom; y >= top; --y)
        add(left, y);
    return pixels;
}

} // namespace MarchingAnts
