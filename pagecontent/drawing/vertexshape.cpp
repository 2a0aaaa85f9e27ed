// The shapes drawn through a list of vertices.
#include "vertexshape.h"

#include "pagecontent/drawing/curvepaths.h"
#include "pagecontent/drawing/drawingglobals.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace drawing {

namespace {
// Draws and hit-tests figures that run through the block's own points. A vertex is an ordinary
// block point marked only by its name; vertices picks these out in list order and each subclass
// turns them into a path in figure. draw and hitTest both start from that path, so what can be
// clicked follows what is seen.
constexpr double kHitMarginPixels = 5;
constexpr uint32_t kControlPolygonColor = 0xAA808080;
const QString kVertexName = QStringLiteral("vertex");

// Whether the name holds "vertex". QString::contains sets up a general search on every call, which costs more than
// the painting of a small shape when it runs over every point at every paint.
bool namesVertex(QStringView name)
{
    const QStringView vertex(kVertexName);
    // The bound keeps every index in range, and a name shorter than six characters never enters
    // the loop. In "myvertex2" the first-letter test passes over 0 and 1, and the match is found
    // at 2.
    for (qsizetype start = 0; start + vertex.size() <= name.size(); ++start) {
        if (name[start] == vertex[0] && name.sliced(start, vertex.size()) == vertex)
            return true;
    }
    return false;
}
} // namespace

VertexShape::VertexShape(const QString &className, bool filled)
    : Block(className, true, true)
    , m_filled(filled)
{
    addVertexSnapPoint();
    // Joined to the flags already set, which a plain assignment would drop.
    setState(state() | kCanEditSegments);
}

BlockPoint *VertexShape::addVertex(double x, double y)
{
    BlockPoint *vertex = points().add(QString(), pkFreePoint, x, y);
    // Without kVertexName in its name the point would be left out of vertices. The number is taken
    // from the count of all the block's points, not of its vertices.
    vertex->name = kVertexName + QString::number(points().count());
    vertex->connect = true;
    return vertex;
}

QList<QPointF> VertexShape::vertices() const
{
    QList<QPointF> result;
    for (const auto &point : points()) {
        if (namesVertex(point->name))
            result << point->position();
    }
    return result;
}

void VertexShape::draw(QPainter &painter)
{
    // Painted before the figure, so the figure lies on top of the dotted lines.
    if (showsControlPolygon() && isFocused() && editMode() == kEditSegment) {
        QPen dotted(QColor::fromRgba(kControlPolygonColor));
        dotted.setWidthF(DrawingGlobals::pixelSize());
        dotted.setStyle(Qt::DotLine);
        painter.strokePath(CurvePaths::lines(vertices(), false), dotted);
    }
    const std::optional<QPainterPath> path = figure();
    if (!path)
        return;
    if (!m_filled) {
        stroke().strokeOpenPath(painter, *path);
        return;
    }
    fillAndOutline(painter, *path, QRectF(0, 0, width(), height()));
}

bool VertexShape::hitTest(double x, double y)
{
    const std::optional<QPainterPath> path = figure();
    if (!path)
        return false;
    // The inside counts only for filled shapes; an open one is hit only near its line.
    if (m_filled && path->contains(QPointF(x, y)))
        return true;
    QPainterPathStroker stroker;
    // This is the full width of the band around the path, so half lies on each side: a line one
    // pixel wide gives 6 pixels, 3 each way.
    stroker.setWidth(stroke().width + kHitMarginPixels * DrawingGlobals::pixelSize());
    return stroker.createStroke(*path).contains(QPointF(x, y));
}

Polygon::Polygon()
    : VertexShape(QStringLiteral("Polygon"), true)
{
}

std::optional<QPainterPath> Polygon::figure() const
{
    return CurvePaths::lines(vertices(), true);
}

Polyline::Polyline()
    : VertexShape(QStringLiteral("Polyline"), false)
{
}

std::optional<QPainterPath> Polyline::figure() const
{
    return CurvePaths::lines(vertices(), false);
}

Spline::Spline()
    : VertexShape(QStringLiteral("Spline"), false)
{
}

std::optional<QPainterPath> Spline::figure() const
{
    return CurvePaths::cardinal(vertices(), CurvePaths::kSplineTension, false);
}

FillSpline::FillSpline()
    : VertexShape(QStringLiteral("FillSpline"), true)
{
}

std::optional<QPainterPath> FillSpline::figure() const
{
    return CurvePaths::cardinal(vertices(), CurvePaths::kSplineTension, true);
}

Bezier::Bezier()
    : VertexShape(QStringLiteral("Bezier"), false)
{
}

std::optional<QPainterPath> Bezier::figure() const
{
    return CurvePaths::polyBezier(vertices(), false);
}

FillBezier::FillBezier()
    : VertexShape(QStringLiteral("FillBezier"), true)
{
}

std::optional<QPainterPath> FillBezier::figure() const
{
    // Uses the same vertices as Bezier; the last argument and the filled flag set the two apart.
    return CurvePaths::polyBezier(vertices(), true);
}

} // namespace drawing
