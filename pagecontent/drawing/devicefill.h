// Filling a path in device pixels, the cheap way for the raster engine to fill curves drawn at a zoom.
#pragma once

#include <QBrush>
#include <QPainterPath>

class QPainter;

namespace drawing {

class DeviceFill
{
public:
    // Fills the path as QPainter::fillPath would, with the world transform folded into the path and the brush.
    static void fillPath(QPainter &painter, const QPainterPath &path, const QBrush &brush);
};

} // namespace drawing
