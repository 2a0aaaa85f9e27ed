// The outline of a drawing block and the pens it makes.
#include "strokestyle.h"

#include "pagecontent/drawing/devicefill.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

#include <cmath>

namespace drawing {

namespace {
// Anchors are drawn this many pen widths wide, so they stay in proportion to the line.
constexpr double kAnchorScale = 2.0;

Qt::PenStyle dashStyle(LinePatternType pattern)
{
    switch (pattern) {
    case LinePaternSolid:
        return Qt::SolidLine;
    case LinePaternDash:
        return Qt::DashLine;
    case LinePaternDot:
        return Qt::DotLine;
    case LinePaternDashDot:
        return Qt::DashDotLine;
    case LinePaternDashDotDot:
        return Qt::DashDotDotLine;
    }
    return Qt::SolidLine;
}

// The part of a line cap beyond an open end, pointing away from the line along direction (a unit vector): a
// square or a triangle reaching half the width beyond the end, or a round end of the width's diameter. Flat
// ends and anchors add nothing here.
QPainterPath lineCapShape(int cap, QPointF tip, QPointF direction, double width)
{
    const QPointF along = direction * (width / 2);
    const QPointF across(-along.y(), along.x());
    QPainterPath shape;
    switch (cap) {
    case StrokeStyle::CapSquare:
        shape.moveTo(tip + across);
        shape.lineTo(tip + across + along);
        shape.lineTo(tip - across + along);
        shape.lineTo(tip - across);
        shape.closeSubpath();
        break;
    case StrokeStyle::CapRound:
        shape.addEllipse(tip, width / 2, width / 2);
        break;
    case StrokeStyle::CapTriangle:
        shape.moveTo(tip + across);
        shape.lineTo(tip + along);
        shape.lineTo(tip - across);
        shape.closeSubpath();
        break;
    default:
        break;
    }
    return shape;
}

// The anchor shape at an end point, pointing away from the line along direction.
QPainterPath anchorShape(int cap, QPointF tip, QPointF direction, double size)
{
    const QPointF along = direction * size;
    const QPointF across(-along.y() / 2, along.x() / 2);
    QPainterPath shape;
    switch (cap) {
    case StrokeStyle::CapSquareAnchor:
        shape.addRect(QRectF(tip.x() - size / 2, tip.y() - size / 2, size, size));
        break;
    case StrokeStyle::CapRoundAnchor:
        shape.addEllipse(tip, size / 2, size / 2);
        break;
    case StrokeStyle::CapDiamondAnchor:
        shape.moveTo(tip + along / 2);
        shape.lineTo(tip + across);
        shape.lineTo(tip - along / 2);
        shape.lineTo(tip - across);
        shape.closeSubpath();
        break;
    case StrokeStyle::CapArrowAnchor:
        shape.moveTo(tip);
        shape.lineTo(tip - along + across);
        shape.lineTo(tip - along - across);
        shape.closeSubpath();
        break;
    default:
        break;
    }
    return shape;
}

QPointF unitDirection(QPointF from, QPointF to)
{
    const QLineF line(from, to);
    return line.length() > 0 ? (to - from) / line.length() : QPointF(1, 0);
}
} // namespace

QPen StrokeStyle::makePen() const
{
    if (clear)
        return QPen(Qt::NoPen);
    QPen pen(QColor::fromRgba(color));
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setStyle(dashStyle(pattern));
    return pen;
}

QPen StrokeStyle::makePen(const QTransform &world) const
{
    QPen pen = makePen();
    if (!clear)
        pen.setWidthF(widthOn(world));
    return pen;
}

double StrokeStyle::widthOn(const QTransform &world) const
{
    const double scale = std::sqrt(std::abs(world.determinant()));
    return scale > 0 && width * scale < 1 ? 1 / scale : width;
}

void StrokeStyle::strokeOpenPath(QPainter &painter, const QPainterPath &path) const
{
    if (clear || path.isEmpty())
        return;
    const double lineWidth = widthOn(painter.worldTransform());
    QPen pen = makePen();
    pen.setWidthF(lineWidth);
    // The dashes inside the figure end round; its two ends take their own caps below.
    pen.setCapStyle(pattern == LinePaternSolid ? Qt::FlatCap : Qt::RoundCap);
    QPainterPathStroker stroker(pen);
    QPainterPath shape = stroker.createStroke(path);
    if (path.elementCount() >= 2) {
        const int count = path.elementCount();
        const QPointF start = path.elementAt(0), next = path.elementAt(1);
        const QPointF end = path.elementAt(count - 1), before = path.elementAt(count - 2);
        const QPointF startOut = unitDirection(next, start), endOut = unitDirection(before, end);
        const double anchorSize = std::max(lineWidth, 0.0) * kAnchorScale + lineWidth;
        shape.addPath(lineCapShape(cap, start, startOut, lineWidth));
        shape.addPath(lineCapShape(capEnd, end, endOut, lineWidth));
        shape.addPath(anchorShape(cap, start, startOut, anchorSize));
        shape.addPath(anchorShape(capEnd, end, endOut, anchorSize));
    }
    shape.setFillRule(Qt::WindingFill);
    DeviceFill::fillPath(painter, shape.simplified(), QBrush(QColor::fromRgba(color)));
}

} // namespace drawing
