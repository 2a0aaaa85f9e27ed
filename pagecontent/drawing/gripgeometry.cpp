// GripGeometry: the grip table of the drawing editor.
#include "gripgeometry.h"

#include <algorithm>

namespace drawing::GripGeometry {

namespace {
// Offsets are counted in screen pixels of the square picture and become document units only in
// gripArea, so a picture keeps its size on screen at any zoom.
constexpr double kFull = kPicturePixels;
constexpr double kHalf = kPicturePixels / 2;
} // namespace

// The hot arrow changes only the eight resize grips and the four rotate corners; the other kinds
// look the same either way.
GripLook lookOf(PointKind kind, bool hotArrow)
{
    switch (kind) {
    case pkLeft:
    case pkRight:
    case pkTop:
    case pkBottom:
    case pkLeftTop:
    case pkRightTop:
    case pkLeftBottom:
    case pkRightBottom:
        return hotArrow ? GripLook::ResizePicture : GripLook::Square;
    case pkRotateLeftTop:
    case pkRotateRightTop:
    case pkRotateRightBottom:
    case pkRotateLeftBottom:
        return hotArrow ? GripLook::RotatePicture : GripLook::WideCircle;
    case pkLeftRotate:
    case pkTopRotate:
    case pkRightRotate:
    case pkBottomRotate:
        return GripLook::Square;
    case pkRotateCenter:
        return GripLook::CentreCircle;
    case pkFreePoint:
        return GripLook::Circle;
    case pkBlockPoint:
        return GripLook::Diamond;
    // Named one by one instead of under a default, so that a compiler can warn when a new kind is
    // not handled. They end at Nothing.
    case pkRotate:
    case pkSnapPoint:
    case pkBlockSnapPoint:
        break;
    }
    return GripLook::Nothing;
}

// The offset places the picture outside the block, touching the point. For pkLeft, -kFull puts its
// right edge on the point and -kHalf centres it vertically. Resize and rotate grips use the same
// numbers 0 to 3, so the look from lookOf is needed to tell which picture is meant.
std::optional<GripPicture> pictureOf(PointKind kind)
{
    switch (kind) {
    case pkLeft:
        return GripPicture { 1, { -kFull, -kHalf } };
    case pkRight:
        return GripPicture { 1, { 0, -kHalf } };
    case pkTop:
        return GripPicture { 3, { -kHalf, -kFull } };
    case pkBottom:
        return GripPicture { 3, { -kHalf, 0 } };
    case pkLeftTop:
        return GripPicture { 2, { -kFull, -kFull } };
    case pkRightTop:
        return GripPicture { 0, { 0, -kFull } };
    case pkLeftBottom:
        return GripPicture { 0, { -kFull, 0 } };
    case pkRightBottom:
        return GripPicture { 2, { 0, 0 } };
    case pkRotateLeftTop:
        return GripPicture { 0, { -kFull, -kFull } };
    case pkRotateRightTop:
        return GripPicture { 1, { 0, -kFull } };
    case pkRotateRightBottom:
        return GripPicture { 3, { 0, 0 } };
    case pkRotateLeftBottom:
        return GripPicture { 2, { -kFull, 0 } };
    default:
        return std::nullopt;
    }
}

QRectF gripArea(PointKind kind, QPointF point, const QRectF &proposed, bool hotArrow, int gripSize, double pixelSize)
{
    if (!hotArrow) {
        // With a grip size of 5 and 0.5 units per pixel, half is 1.25 and the square is 2.5 units
        // wide, centred on the point. Dividing by 2.0 keeps the half pixel of odd sizes.
        const double half = gripSize / 2.0 * pixelSize;
        return QRectF(point.x() - half, point.y() - half, 2 * half, 2 * half);
    }
    const std::optional<GripPicture> picture = pictureOf(kind);
    // Kinds without a picture keep the area the caller proposed.
    if (!picture)
        return proposed;
    return QRectF(point + picture->offsetPixels * pixelSize, QSizeF(kFull, kFull) * pixelSize);
}

int clampGripSize(int size)
{
    // Sizes outside 1 to 10 move to the nearer end: 0 becomes 1 and 12 becomes 10.
    return std::clamp(size, 1, 10);
}

} // namespace drawing::GripGeometry
