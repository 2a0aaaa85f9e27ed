// An ellipse inscribed between its corner grips.
#include "ellipse.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace drawing {

Ellipse::Ellipse()
    : Rect(QStringLiteral("Ellipse"))
{
}

void Ellipse::draw(QPainter &painter)
{
    const QRectF box = cornerBox();
    QPainterPath path;
    path.addEllipse(box);
    fillAndOutline(painter, path, box);
}

bool Ellipse::hitTest(double x, double y)
{
    if (points().count() < 5)
        return false;
    // Between the first and the fifth point: by default "lefttop" and "rightbottom".
    QPainterPath path;
    path.addEllipse(QRectF(points().at(0)->position(), points().at(4)->position()).normalized());
    if (path.contains(QPointF(x, y)))
        return true;
    QPainterPathStroker stroker;
    stroker.setWidth(stroke().width);
    return stroker.createStroke(path).contains(QPointF(x, y));
}

} // namespace drawing
