// A straight line between its two end points.
#include "line.h"

#include "pagecontent/drawing/drawingglobals.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace drawing {

namespace {
// Draws and hit-tests the segment between the "start" and "end" points, whose positions are looked
// up at each call, so a moved end counts at once in both.
constexpr double kHitMarginPixels = 5;
} // namespace

Line::Line()
    : Block(QStringLiteral("Line"), true, true)
{
    replaceAllPoints();
    BlockPoint *start = points().add(QStringLiteral("start"), pkLeftRotate, 0, 0, paLeft);
    BlockPoint *end = points().add(QStringLiteral("end"), pkRightRotate, 1, 0, paRight);
    start->connect = end->connect = true;
    // Each end refers to the other as its centre, so both points must have been added before this.
    start->centerPoint = end;
    end->centerPoint = start;
    BlockPoint *middle = points().add(QStringLiteral("top"), pkFreePoint, 0.5, 0);
    middle->moveStyle = msVertical;
}

void Line::draw(QPainter &painter)
{
    QPainterPath path;
    path.moveTo(pointPosition(QStringLiteral("start")));
    path.lineTo(pointPosition(QStringLiteral("end")));
    stroke().strokeOpenPath(painter, path);
}

bool Line::hitTest(double x, double y)
{
    QPainterPath path;
    path.moveTo(pointPosition(QStringLiteral("start")));
    path.lineTo(pointPosition(QStringLiteral("end")));
    QPainterPathStroker stroker;
    // The width is measured across the line, so half the margin falls on each side: with a stroke
    // of 2 and a pixel size of 1, the width is 7 and reaches 3.5 from the segment.
    stroker.setWidth(stroke().width + kHitMarginPixels * DrawingGlobals::pixelSize());
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(path).contains(QPointF(x, y));
}

} // namespace drawing
