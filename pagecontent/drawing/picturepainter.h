// Drawing a picture stretched over a box, also when the box is turned.
#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace drawing {

class PicturePainter
{
public:
    // Draws the picture stretched over the target as QPainter::drawImage does. A turned target is drawn from a
    // copy of the picture with its outer pixels repeated once around it, made into edged on first use: the
    // caller keeps it with the picture and empties it when the picture changes.
    static void draw(QPainter &painter, const QRectF &target, const QImage &picture, QImage &edged);
};

} // namespace drawing
