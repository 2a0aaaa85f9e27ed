// A rectangle with rounded corners whose radius follows the "radpoint" handle.
#pragma once

#include "pagecontent/drawing/rect.h"

#include <QPainterPath>

namespace drawing {

class RoundRect : public Rect
{
public:
    RoundRect();
    void draw(QPainter &painter) override;
    // The radius the handle gives, cut to half the box's width and height.
    double radius() const;
    QPainterPath outlinePath() const;
};

} // namespace drawing
