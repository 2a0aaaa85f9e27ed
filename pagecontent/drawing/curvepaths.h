// Paths through a list of points: straight lines, cardinal splines and poly-Bezier curves.
#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <optional>

namespace drawing {

class CurvePaths
{
public:
    static constexpr double kSplineTension = 0.5;

    static QPainterPath lines(const QList<QPointF> &points, bool closed);
    // A curve through every point, each segment a cubic whose handles follow the neighbouring points.
    static QPainterPath cardinal(const QList<QPointF> &points, double tension, bool closed);
    // Start point, then groups of three (two handles and an end); none unless the count is 3n + 1.
    static std::optional<QPainterPath> polyBezier(const QList<QPointF> &points, bool closed);
    // The longest 3n + 1 prefix of the points (none when there are fewer than 4).
    static QList<QPointF> bezierPrefix(const QList<QPointF> &points);
};

} // namespace drawing
