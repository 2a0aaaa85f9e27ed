// The outline of a drawing block and the pens it makes.
#include "strokestyle.h"

#include "pagecontent/drawing/devicefill.h"

#include <QLineF>
#include <QPainter>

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

Qt::PenCapStyle capStyle(int cap)
{
    switch (cap) {
    case StrokeStyle::CapSquare:
        return Qt::SquareCap;
    case StrokeStyle::CapRound:
        return Qt::RoundCap;
    default:
        return Qt::FlatCap;
    }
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
    pen.setCapStyle(capStyle(cap));
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setStyle(dashStyle(pattern));
    return pen;
}

void StrokeStyle::strokeOpenPath(QPainter &painter, const QPainterPath &path) const
{
    const QPen pen = makePen();
    painter.strokePath(path, pen);
    if (clear || path.elementCount() < 2 || (cap < CapSquareAnchor && capEnd < CapSquareAnchor))
        return;
    const double size = std::max(width, 0.0) * kAnchorScale + width;
    const QPointF start = path.elementAt(0), next = path.elementAt(1);
    const int count = path.elementCount();
    const QPointF end = path.elementAt(count - 1), before = path.elementAt(count - 2);
    const QBrush fill(QColor::fromRgba(color));
    DeviceFill::fillPath(painter, anchorShape(cap, start, unitDirection(next, start), size), fill);
    DeviceFill::fillPath(painter, anchorShape(capEnd, end, unitDirection(before, end), size), fill);
}

} // namespace drawing
