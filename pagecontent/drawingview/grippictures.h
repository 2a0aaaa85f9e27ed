// GripPictures: the drawing editor's arrow pictures for resize and rotate grips, drawn from our own SVGs.
#pragma once

#include <QRectF>

class QPainter;

namespace GripPictures {

// index 0 to 3 as in GripGeometry, plus 4 for the highlighted look; rect in the painter's units.
void drawResize(QPainter &painter, int index, const QRectF &rect);
void drawRotate(QPainter &painter, int index, const QRectF &rect);

} // namespace GripPictures
