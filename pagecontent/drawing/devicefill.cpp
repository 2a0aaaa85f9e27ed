// Filling a path in device pixels.
#include "devicefill.h"

#include <QPainter>

namespace drawing {

void DeviceFill::fillPath(QPainter &painter, const QPainterPath &path, const QBrush &brush)
{
    // The raster engine flattens the curves of a path it has to transform far more finely than those of a path
    // given in pixels: a small ellipse at a zoom of 100 costs several times as much. The same shape and brush
    // mapped to the device beforehand paint the same pixels.
    const QTransform world = painter.worldTransform();
    if (world.isIdentity() || brush.style() == Qt::NoBrush) {
        painter.fillPath(path, brush);
        return;
    }
    QBrush deviceBrush = brush;
    if (brush.style() != Qt::SolidPattern)
        deviceBrush.setTransform(brush.transform() * world);
    painter.setWorldTransform(QTransform());
    painter.fillPath(world.map(path), deviceBrush);
    painter.setWorldTransform(world);
}

} // namespace drawing
