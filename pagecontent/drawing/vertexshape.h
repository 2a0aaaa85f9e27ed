// The shapes drawn through a list of vertices: polygons, polylines, splines and Bezier curves.
#pragma once

#include "pagecontent/drawing/block.h"

#include <QPainterPath>
#include <optional>

namespace drawing {

class VertexShape : public Block
{
public:
    // Appends a connectable vertex named "vertex" and the number of points after the append.
    BlockPoint *addVertex(double x, double y);
    // Every point whose name holds "vertex", in collection order.
    QList<QPointF> vertices() const;
    // The shape's figure, none when the vertices make none (a Bezier whose count is not 3n + 1).
    virtual std::optional<QPainterPath> figure() const = 0;
    bool isFilled() const { return m_filled; }

    void draw(QPainter &painter) override;
    // On the area of a filled shape, or on the outline widened by five screen pixels.
    bool hitTest(double x, double y) override;

protected:
    VertexShape(const QString &className, bool filled);
    virtual bool showsControlPolygon() const { return false; }

private:
    bool m_filled;
};

class Polygon : public VertexShape
{
public:
    Polygon();
    std::optional<QPainterPath> figure() const override;
};

class Polyline : public VertexShape
{
public:
    Polyline();
    std::optional<QPainterPath> figure() const override;
};

class Spline : public VertexShape
{
public:
    Spline();
    std::optional<QPainterPath> figure() const override;
};

class FillSpline : public VertexShape
{
public:
    FillSpline();
    std::optional<QPainterPath> figure() const override;
};

class Bezier : public VertexShape
{
public:
    Bezier();
    std::optional<QPainterPath> figure() const override;

protected:
    bool showsControlPolygon() const override { return true; }
};

class FillBezier : public VertexShape
{
public:
    FillBezier();
    std::optional<QPainterPath> figure() const override;

protected:
    bool showsControlPolygon() const override { return true; }
};

} // namespace drawing
