// The rectangle kinds.
#include "rect.h"

#include <QPainter>

namespace drawing {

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
    return QRectF(pointPosition(QStringLiteral("lefttop")), pointPosition(QStringLiteral("rightbottom")));
}

void Rect::draw(QPainter &painter)
{
    const QRectF box = cornerBox();
    QPainterPath path;
    path.addRect(box);
    painter.fillPath(
        path, fill().makeBrush(box.left(), box.top(), box.right(), box.bottom(), painter.worldTransform()));
    painter.strokePath(path, stroke().makePen());
}

NewRect::NewRect()
    : Rect(QStringLiteral("NewRect"))
{
}

} // namespace drawing
