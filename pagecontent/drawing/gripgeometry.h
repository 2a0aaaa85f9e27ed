// GripGeometry: how the drawing editor shows a point's grip and where the grip reacts to the mouse.
#pragma once

#include "pagecontent/drawing/drawingtypes.h"

#include <QPointF>
#include <QRectF>
#include <optional>

namespace drawing {

namespace GripGeometry {

// The side of an arrow picture on screen, in pixels.
constexpr double kPicturePixels = 11;

enum class GripLook { Nothing, Square, Circle, CentreCircle, WideCircle, Diamond, ResizePicture, RotatePicture };

// The arrow picture of a grip: which of the four pictures (0 to 3; the highlighted look adds 4) and the picture's
// top-left corner relative to the point, in pixels.
struct GripPicture
{
    int index;
    QPointF offsetPixels;
};

GripLook lookOf(PointKind kind, bool hotArrow);
// The picture of the twelve resize and rotate kinds; nothing for the others.
std::optional<GripPicture> pictureOf(PointKind kind);
// The area in which the point answers the mouse, in the block's own units: proposed is the model's area,
// pixelSize the length of a pixel.
QRectF gripArea(PointKind kind, QPointF point, const QRectF &proposed, bool hotArrow, int gripSize, double pixelSize);
// GripSize is kept between these.
int clampGripSize(int size);

} // namespace GripGeometry

} // namespace drawing
