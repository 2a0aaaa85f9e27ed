// A block arrow: the tip at "start", the shaft to "end", head and shaft widths set by their handles.
#pragma once

#include "pagecontent/drawing/block.h"

#include <QPainterPath>

namespace drawing {

class Arrow : public Block
{
public:
    Arrow();
    void draw(QPainter &painter) override;
    bool hitTest(double x, double y) override;
    // Moves the point, then mirrors the two hidden clones about the line through "end".
    void movePoint(BlockPoint *point, double x, double y) override;
    QPainterPath outlinePath() const;
};

} // namespace drawing
