// Paths through a list of points: straight lines, cardinal splines and poly-Bezier curves.
#include "curvepaths.h"

namespace drawing {

// Builds painter paths from point lists, joining the points directly or by cubic segments. The
// curve builders differ in where handles come from: cardinal computes them from neighbouring
// points, while polyBezier takes them from the list and refuses a count that does not fit, which
// bezierPrefix can trim beforehand.
QPainterPath CurvePaths::lines(const QList<QPointF> &points, bool closed)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    for (qsizetype index = 1; index < points.size(); ++index)
        path.lineTo(points.at(index));
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath CurvePaths::cardinal(const QList<QPointF> &points, double tension, bool closed)
{
    QPainterPath path;
    const qsizetype count = points.size();
    if (count < 2)
        return lines(points, closed);
    auto at = [&](qsizetype index) {
        // Wraps both ways: with 4 points, index -1 gives 3 and index 5 gives 1.
        if (closed)
            return points.at((index % count + count) % count);
        // An open curve repeats its end points as the missing neighbours.
        return points.at(std::clamp<qsizetype>(index, 0, count - 1));
    };
    // A tension of 0.5 makes each handle a sixth of the distance between the neighbours.
    const double handle = tension / 3;
    path.moveTo(points.first());
    const qsizetype segments = closed ? count : count - 1;
    for (qsizetype index = 0; index < segments; ++index) {
        const QPointF from = at(index), to = at(index + 1);
        const QPointF first = from + (to - at(index - 1)) * handle;
        const QPointF second = to - (at(index + 2) - from) * handle;
        path.cubicTo(first, second, to);
    }
    if (closed)
        path.closeSubpath();
    return path;
}

std::optional<QPainterPath> CurvePaths::polyBezier(const QList<QPointF> &points, bool closed)
{
    if (points.size() < 4 || (points.size() - 1) % 3 != 0)
        return std::nullopt;
    QPainterPath path;
    path.moveTo(points.first());
    for (qsizetype index = 1; index + 2 < points.size(); index += 3)
        path.cubicTo(points.at(index), points.at(index + 1), points.at(index + 2));
    if (closed)
        path.closeSubpath();
    return path;
}

QList<QPointF> CurvePaths::bezierPrefix(const QList<QPointF> &points)
{
    if (points.size() < 4)
        return {};
    // Nine points give 3 * (5 / 3) + 4 = 7, as the division drops the remainder.
    return points.first(3 * ((points.size() - 4) / 3) + 4);
}

} // namespace drawing
