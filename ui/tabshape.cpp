// DrawTabShape: the body of one tab of a tab strip: a rectangle with one rounded corner, anti-aliased, with a
// soft gradient strip along one side.
#include "ui/tabshape.h"

#include "ui/controlsbuild.h"
#include "ui/drawroutines.h"
#include "ui/themecolors.h"
#include "ui/vectorshapes.h"

#include <QPainter>

namespace {

// How far the corner's control points lie from the corner.
constexpr int ControlOffset = 3;
// Tab outlines keep every third flattened point, filled extended anti-aliased and outlined open.
constexpr std::uint32_t FillStyle = psAntialiased | psExtendedQuality | psFilled;
constexpr std::uint32_t OutlineStyle = psAntialiased | psExtendedQuality;

// A straight piece of a poly-Bezier path: both control points on its end point.
void lineTo(TArrayOfFixedPoint &path, int x, int y)
{
    const TFixedPoint end = fixedPoint(x, y);
    path.insert(path.end(), { end, end, end });
}

// Appends one cubic segment of three points. The path must already hold its start point, so a
// finished path has 1 + 3n points; both tab paths have five segments and so 16 points.
void curveTo(TArrayOfFixedPoint &path, QPoint first, QPoint second, QPoint end)
{
    path.insert(path.end(),
        { fixedPoint(first.x(), first.y()), fixedPoint(second.x(), second.y()), fixedPoint(end.x(), end.y()) });
}

int cornerRadiusOf(int shape)
{
    return shape == tsRoundedUpperRight && isReaderBuild() ? ReaderTabCornerRadius : TabCornerRadius;
}

// r and b are the last pixel column and row, not the width and height, so the outline stays inside
// the picture.
TArrayOfFixedPoint tabPath(int shape, int r, int b)
{
    const int c = cornerRadiusOf(shape);
    constexpr int o = ControlOffset;
    TArrayOfFixedPoint path;
    if (shape == tsRoundedLowerRight) {
        path.push_back(fixedPoint(r, b - c));
        curveTo(path, { r, b - o }, { r - o, b }, { c, b });
        lineTo(path, 0, b);
        lineTo(path, 0, 0);
        lineTo(path, r, 0);
        lineTo(path, r, b - c);
    } else {
        // For a tab 60 pixels wide with radius 10, r is 59: the curve leaves (49, 0), is pulled by
        // (56, 0) and (59, 3), and ends at (59, 10).
        path.push_back(fixedPoint(r - c, 0));
        curveTo(path, { r - o, 0 }, { r, o }, { r, c });
        lineTo(path, r, b);
        lineTo(path, 0, b);
        lineTo(path, 0, 0);
        // Returns to the start point; the outline is drawn open and would otherwise lack this last
        // stretch of the top edge.
        lineTo(path, r - c, 0);
    }
    return path;
}

void paintStrip(QImage &target, const QRect &rect, int shape, const QColor &fill)
{
    const QColor darker = shiftChannels(fill, TabStripShift);
    QPainter painter(&target);
    // right and bottom lie one past the rectangle, while a QRect built from two points includes
    // both. With top 0 and height 20, the bottom strip covers rows 13 to 19, the outline's bottom
    // row included.
    const int left = rect.x(), top = rect.y(), right = rect.x() + rect.width(), bottom = rect.y() + rect.height();
    if (shape == tsRoundedUpperRight) {
        FillGradient(painter, QRect(QPoint(left + 1, bottom - TabStripBreadth), QPoint(right - 2, bottom - 1)), fill,
            darker, GradientDirection::Vertical);
    } else if (shape == tsRoundedLowerRight) {
        FillGradient(painter, QRect(QPoint(left + 1, top + 1), QPoint(left + TabStripBreadth - 1, bottom - 2)), darker,
            fill, GradientDirection::Horizontal);
    }
}

} // namespace

void DrawTabShape(QImage &target, const QRect &rect, TColor fill, int shape, TColor border)
{
    if (target.isNull() || shape < tsRoundedLowerRight || shape > tsRoundedUpperRightPlain || rect.isEmpty())
        return;
    // Working on a cut-out puts the tab's corner at (0, 0), so the path needs no offset, and the
    // anti-aliased edges blend with the target's own pixels.
    QImage tab = target.copy(rect).convertToFormat(QImage::Format_ARGB32);
    const TArrayOfFixedPoint path = tabPath(shape, rect.width() - 1, rect.height() - 1);
    const TArrayOfArrayOfFixedPoint polygon { FlattenPolyBezier(
        path, DefaultFlatteningTolerance, RectToFixed(tab.rect())) };
    const QColor fillColor = colorToQColor(fill);
    DrawStyledPolyPolygon(tab, polygon, colorToColor32(fill), FillStyle, true);
    // Drawn after the fill so that the border colour lies over the fill's edge.
    DrawStyledPolyPolygon(tab, polygon, colorToColor32(border), OutlineStyle, false);
    {
        // The block ends this painter before paintStrip opens its own, as an image takes only one
        // active painter at a time.
        QPainter painter(&target);
        // The cut-out already contains the target's pixels, so it replaces them; blending would
        // apply translucent pixels twice.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(rect.topLeft(), tab);
    }
    // Has to follow the copy back, which would otherwise overwrite the strip.
    paintStrip(target, rect, shape, fillColor);
}
