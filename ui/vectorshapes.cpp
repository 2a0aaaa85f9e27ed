// Vector-shape primitives: flattening cubic poly-Bezier paths into polygons, and drawing sets of polygons on
// a 32-bit picture in plain, anti-aliased and filled styles.
#include "ui/vectorshapes.h"

#include <QPainter>
#include <QPainterPath>
#include <cstdlib>

namespace {

enum class Side { Inside, Right, Below, Left, Above };

Side sideOf(const TFixedPoint &p, const TFixedRect &clip)
{
    if (p.X > clip.Right)
        return Side::Right;
    if (p.Y > clip.Bottom)
        return Side::Below;
    if (p.X < clip.Left)
        return Side::Left;
    if (p.Y < clip.Top)
        return Side::Above;
    return Side::Inside;
}

// Halving in 64 bits, so that points near the ends of the fixed-point range cannot overflow.
TFixedPoint halfway(const TFixedPoint &a, const TFixedPoint &b)
{
    return { TFixed((std::int64_t(a.X) + b.X) / 2), TFixed((std::int64_t(a.Y) + b.Y) / 2) };
}

std::int64_t distance(const TFixedPoint &a, const TFixedPoint &b)
{
    return std::llabs(std::int64_t(a.X) - b.X) + std::llabs(std::int64_t(a.Y) - b.Y);
}

class Flattener
{
public:
    Flattener(TArrayOfFixedPoint &out, TFixed tolerance, const TFixedRect &clip)
        : m_out(out)
        , m_tolerance(tolerance)
        , m_clip(clip)
        , m_clipping(clip != TFixedRect {})
    {
    }

    void segment(const TFixedPoint &p0, const TFixedPoint &p1, const TFixedPoint &p2, const TFixedPoint &p3)
    {
        if ((p0 == p1 && p2 == p3) || outside(p0, p1, p2, p3)) {
            m_out.insert(m_out.end(), { p1, p2, p3 });
            return;
        }
        const TFixedPoint a = halfway(p0, p1), b = halfway(p1, p2), c = halfway(p2, p3);
        const TFixedPoint d = halfway(a, b), e = halfway(b, c);
        const TFixedPoint m = halfway(d, e);
        half(p0, a, d, m);
        half(m, e, c, p3);
    }

private:
    void half(const TFixedPoint &p0, const TFixedPoint &p1, const TFixedPoint &p2, const TFixedPoint &p3)
    {
        if (distance(p0, p1) + distance(p1, p2) + distance(p2, p3) > m_tolerance)
            segment(p0, p1, p2, p3);
        else
            m_out.insert(m_out.end(), { p1, p2, p3 });
    }

    // Invisible pieces are not subdivided.
    bool outside(const TFixedPoint &p0, const TFixedPoint &p1, const TFixedPoint &p2, const TFixedPoint &p3) const
    {
        if (!m_clipping)
            return false;
        const Side side = sideOf(p0, m_clip);
        return side != Side::Inside && sideOf(p1, m_clip) == side && sideOf(p2, m_clip) == side
            && sideOf(p3, m_clip) == side;
    }

    TArrayOfFixedPoint &m_out;
    TFixed m_tolerance;
    TFixedRect m_clip;
    bool m_clipping;
};

bool collinear(const TFixedPoint &a, const TFixedPoint &b, const TFixedPoint &c)
{
    const std::int64_t cross
        = (std::int64_t(b.X) - a.X) * (std::int64_t(c.Y) - a.Y) - (std::int64_t(b.Y) - a.Y) * (std::int64_t(c.X) - a.X);
    return cross == 0;
}

// The painter's stroker leaves faint seams where a straight edge is made of many short pieces, so points in
// the middle of a straight run are dropped before stroking; the outline is the same.
TArrayOfFixedPoint withoutInnerCollinearPoints(const TArrayOfFixedPoint &points)
{
    TArrayOfFixedPoint kept;
    for (const TFixedPoint &p : points) {
        if (!kept.empty() && kept.back() == p)
            continue;
        if (kept.size() >= 2 && collinear(kept[kept.size() - 2], kept.back(), p))
            kept.back() = p;
        else
            kept.push_back(p);
    }
    return kept;
}

QPointF toPointF(const TFixedPoint &p, qreal offset)
{
    return QPointF(p.X / qreal(FixedOne) + offset, p.Y / qreal(FixedOne) + offset);
}

QPolygonF toPolygon(const TArrayOfFixedPoint &points, qreal offset)
{
    QPolygonF polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const TFixedPoint &p : points)
        polygon << toPointF(p, offset);
    return polygon;
}

// Anti-aliased outlines are stroked into an outline path of their own and filled: the painter's fast path
// for thin lines leaves corners and joints short of full coverage.
QPainterPath strokedOutline(const QPolygonF &polygon, bool closed)
{
    QPainterPath line;
    line.addPolygon(polygon);
    if (closed)
        line.closeSubpath();
    QPainterPathStroker stroker;
    stroker.setWidth(1.0);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(line);
}

void drawOutlines(
    QImage &bitmap, const TArrayOfArrayOfFixedPoint &polygons, const QColor &color, bool antialiased, bool closed)
{
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setPen(QPen(color, 0));
    painter.setBrush(Qt::NoBrush);
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    for (const TArrayOfFixedPoint &points : polygons) {
        if (points.size() < 2)
            continue;
        if (!antialiased) {
            const QPolygonF polygon = toPolygon(points, 0.0);
            if (closed)
                painter.drawPolygon(polygon);
            else
                painter.drawPolyline(polygon);
            continue;
        }
        // Lines through pixel centres light whole pixels.
        outline.addPath(strokedOutline(toPolygon(withoutInnerCollinearPoints(points), 0.5), closed));
    }
    if (antialiased)
        painter.fillPath(outline, color);
}

void fillPolygons(QImage &bitmap, const TArrayOfArrayOfFixedPoint &polygons, const QColor &color, bool antialiased,
    PolyFillMode fillMode)
{
    QPainterPath path;
    path.setFillRule(fillMode == PolyFillMode::Alternate ? Qt::OddEvenFill : Qt::WindingFill);
    for (const TArrayOfFixedPoint &points : polygons) {
        if (points.size() >= 3)
            path.addPolygon(toPolygon(points, 0.0));
    }
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.fillPath(path, color);
}

} // namespace

TFixedRect RectToFixed(const QRect &rect)
{
    return { toFixed(rect.x()), toFixed(rect.y()), toFixed(rect.x() + rect.width()),
        toFixed(rect.y() + rect.height()) };
}

bool isUsablePolyBezier(const TArrayOfFixedPoint &path)
{
    return path.size() > 1 && (path.size() - 1) % 3 == 0;
}

TArrayOfFixedPoint FlattenPolyBezier(const TArrayOfFixedPoint &path, TFixed tolerance, const TFixedRect &clip)
{
    // Reused between calls: drawing a tab strip flattens many small paths.
    static TArrayOfFixedPoint buffer;
    buffer.clear();
    if (path.empty())
        return {};
    buffer.push_back(path.front());
    Flattener flattener(buffer, tolerance, clip);
    for (std::size_t start = 0; start + 3 < path.size(); start += 3)
        flattener.segment(path[start], path[start + 1], path[start + 2], path[start + 3]);
    // The polygon runs through the piece ends: every third point of what was appended.
    TArrayOfFixedPoint polygon;
    polygon.reserve((buffer.size() - 1) / 3 + 1);
    for (std::size_t i = 0; i < buffer.size(); i += 3)
        polygon.push_back(buffer[i]);
    return polygon;
}

void DrawStyledPolyPolygon(QImage &bitmap, const TArrayOfArrayOfFixedPoint &polygons, TColor32 color,
    std::uint32_t style, bool closed, PolyFillMode fillMode)
{
    if (bitmap.isNull())
        return;
    const QColor qcolor = color32ToQColor(color);
    const bool antialiased = style & psAntialiased;
    const bool filled = style & psFilled;
    const bool extended = antialiased && (style & psExtendedQuality);
    if (!filled) {
        drawOutlines(bitmap, polygons, qcolor, antialiased, closed);
        return;
    }
    if (extended && style == psFillThenOutline) {
        fillPolygons(bitmap, polygons, qcolor, false, fillMode);
        drawOutlines(bitmap, polygons, qcolor, true, true);
        return;
    }
    // Both anti-aliased fills are the extended kind.
    fillPolygons(bitmap, polygons, qcolor, antialiased, fillMode);
}
