// RulerPainter: the two ruler strips of a drawing view along its top and left edges.
#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

class QPainter;

namespace drawing {

class ViewGeometry;

class RulerPainter
{
public:
    // Paints both strips and their corner over a view of the client size given; the marker (client pixels) marks
    // the mouse's place on each strip when given.
    static void paint(
        QPainter &painter, const ViewGeometry &geometry, QSize client, std::optional<QPoint> marker = std::nullopt);

private:
    static void paintRuler(QPainter &painter, const ViewGeometry &geometry, Qt::Orientation orientation, int length,
        std::optional<QPoint> marker);
};

} // namespace drawing
