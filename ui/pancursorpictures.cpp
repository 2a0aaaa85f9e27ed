// The pan cursors: a ring at the hot spot and arrow heads drawn with the painter.
#include "ui/pancursorpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVector2D>
#include <vector>

namespace {

constexpr double Middle = PanCursorPictures::Side / 2.0;
constexpr double RingRadius = 3.5;
// Distances from the middle to an arrow head's base and tip, and half its base's width.
constexpr double HeadBase = 6.5;
constexpr double HeadTip = 14.0;
constexpr double HeadHalfWidth = 5.0;

std::vector<QVector2D> directionsOf(PanCursor cursor)
{
    switch (cursor) {
    case PanCursor::MoveN:
        return { { 0, -1 } };
    case PanCursor::MoveS:
        return { { 0, 1 } };
    case PanCursor::MoveE:
        return { { 1, 0 } };
    case PanCursor::MoveW:
        return { { -1, 0 } };
    case PanCursor::MoveNE:
        return { QVector2D(1, -1).normalized() };
    case PanCursor::MoveNW:
        return { QVector2D(-1, -1).normalized() };
    case PanCursor::MoveSE:
        return { QVector2D(1, 1).normalized() };
    case PanCursor::MoveSW:
        return { QVector2D(-1, 1).normalized() };
    case PanCursor::MoveAll:
        break;
    }
    return { { 0, -1 }, { 0, 1 }, { 1, 0 }, { -1, 0 } };
}

QPainterPath arrowHead(QVector2D direction)
{
    const QVector2D middle(Middle, Middle);
    const QVector2D across(-direction.y(), direction.x());
    const QVector2D base = middle + direction * HeadBase;
    QPainterPath head;
    head.moveTo((middle + direction * HeadTip).toPointF());
    head.lineTo((base + across * HeadHalfWidth).toPointF());
    head.lineTo((base - across * HeadHalfWidth).toPointF());
    head.closeSubpath();
    return head;
}

} // namespace

namespace PanCursorPictures {

QImage picture(PanCursor cursor)
{
    QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addEllipse(QPointF(Middle, Middle), RingRadius, RingRadius);
    for (const QVector2D &direction : directionsOf(cursor))
        shape.addPath(arrowHead(direction));
    // The white outline first, then the black shapes over it; the ring stays open in its middle.
    painter.setPen(QPen(Qt::white, 3.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(Qt::black);
    for (const QVector2D &direction : directionsOf(cursor))
        painter.drawPath(arrowHead(direction));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(Middle, Middle), RingRadius, RingRadius);
    return image;
}

QCursor cursor(PanCursor cursor)
{
    return QCursor(QPixmap::fromImage(picture(cursor)), Side / 2, Side / 2);
}

} // namespace PanCursorPictures
