// A rectangle with rounded corners.
#include "roundrect.h"

#include <QPainter>

namespace drawing {

namespace {
// Handle length of a corner's cubic, as a share of the radius.
constexpr double kCornerHandle = 0.4;
} // namespace

// The radius handle moves horizontally only, because radius() reads nothing but its x position.
RoundRect::RoundRect()
    : Rect(QStringLiteral("RoundRect"), false)
{
    BlockPoint *handle = points().add(QStringLiteral("radpoint"), pkBlockPoint, 0.25, 1);
    handle->moveStyle = msHorizontal;
    addBoxSnapPoints();
}

// The handle works from either side: left of the middle its distance to the left edge counts,
// otherwise that to the right edge. In a box 100 wide and 40 high with its left edge at 0, a
// handle at 90 gives 10; one at 30 gives 30, cut to 20 by half the height. A handle outside the
// box gives 0.
double RoundRect::radius() const
{
    const QPointF leftTop = pointPosition(QStringLiteral("lefttop"));
    const QPointF rightBottom = pointPosition(QStringLiteral("rightbottom"));
    const double handleX = pointX(QStringLiteral("radpoint"));
    double r = handleX <= width() / 2 ? handleX - leftTop.x() : pointX(QStringLiteral("righttop")) - handleX;
    r = std::max(r, 0.0);
    r = std::min(r, (rightBottom.x() - leftTop.x()) / 2);
    r = std::min(r, (rightBottom.y() - leftTop.y()) / 2);
    return r;
}

QPainterPath RoundRect::outlinePath() const
{
    // Each corner's control points lie k from the corner along its two edges. With r = 10, k is 4:
    // the first curve runs from (l, t + 10) to (l + 10, t). With r = 0 the corners are sharp.
    const double r = radius(), k = kCornerHandle * r;
    const QPointF leftTop = pointPosition(QStringLiteral("lefttop"));
    const QPointF leftBottom = pointPosition(QStringLiteral("leftbottom"));
    const double l = leftTop.x(), t = leftTop.y();
    const double rTop = pointX(QStringLiteral("righttop")), rBottom = pointX(QStringLiteral("rightbottom"));
    const double b = pointY(QStringLiteral("rightbottom")), lb = leftBottom.y();
    const double l4 = leftBottom.x();
    QPainterPath path;
    path.moveTo(l, t + r);
    path.cubicTo(l, t + k, l + k, t, l + r, t);
    path.lineTo(rTop - r, t);
    path.cubicTo(rTop - k, t, rTop, t + k, rTop, t + r);
    path.lineTo(rBottom, b - r);
    path.cubicTo(rBottom, b - k, rBottom - k, b, rBottom - r, b);
    path.lineTo(l4 + r, lb);
    path.cubicTo(l4 + k, lb, l4, lb - k, l4, lb - r);
    path.closeSubpath();
    return path;
}

void RoundRect::draw(QPainter &painter)
{
    fillAndOutline(painter, outlinePath(), cornerBox());
}

} // namespace drawing
