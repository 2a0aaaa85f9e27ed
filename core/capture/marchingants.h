// MarchingAnts: the moving dashed border of the capture rectangle: 5 white and 3 red pixels, shifting over time.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <vector>

namespace MarchingAnts {

constexpr quint8 PatternStart = 128;
inline const QColor Red = QColor(255, 0, 0);
inline const QColor White = QColor(255, 255, 255);

// The next running pattern of one pixel: 1 when its low seven bits are clear, else shifted left as a byte.
quint8 nextPattern(quint8 pattern);
// The pattern start after a timer step: shifted right by two, and 128 again below 4.
quint8 nextStart(quint8 start);
// White below 32, else red.
bool isWhite(quint8 pattern);

struct BorderPixel
{
    QPoint point;
    QColor color;
};

// The border pixels of a normalised rectangle in drawing order: top left to right, right top to bottom, bottom
// right to left, left bottom to top; corners are drawn by both of their sides.
std::vector<BorderPixel> border(const QRect &rect, quint8 start);

} // namespace MarchingAnts
