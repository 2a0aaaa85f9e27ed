// The rectangle kinds.
#include "rect.h"

#include <QPainter>

namespace drawing {

// Fills and outlines the box between two named corner points, looked up at each draw; NewRect
// differs only in the class name it passes on.
Rect::Rect()
    : Rect(QStringLiteral("Rect"))
{
}

Rect::Rect(const QString &className, bool withSnapPoints)
    : Block(className, true, true)
{
    if (withSnapPoints)
        addBoxSnapPoints();
}

QRectF Rect::cornerBox() const
{
    // The box is not normalized: corners dragged past each other give a negative width or height.
    return QRectF(pointPosition(QStringLiteral("lefttop")), pointPosition(QStringLiteral("rightbottom")));
}

void Rect::draw(QPainter &painter)
{
    const QRectF box = cornerBox();
    QPainterPath path;
    path.addRect(box);
    fillAndOutline(painter, path, box);
}

NewRect::NewRect()
    : Rect(QStringLiteral("NewRect"))
{
}

} // namespace drawing
