// An ellipse inscribed between its corner grips.
#pragma once

#include "pagecontent/drawing/rect.h"

#include <QPainterPath>

namespace drawing {

class Ellipse : public Rect
{
public:
    Ellipse();
    void draw(QPainter &painter) override;
    // On the ellipse's area or on its outline.
    bool hitTest(double x, double y) override;
};

} // namespace drawing
