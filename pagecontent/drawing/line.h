// A straight line from its "start" point to its "end" point; both ends turn the line about the other end.
#pragma once

#include "pagecontent/drawing/block.h"

namespace drawing {

class Line : public Block
{
public:
    Line();
    void draw(QPainter &painter) override;
    // On the segment, widened by five screen pixels.
    bool hitTest(double x, double y) override;

protected:
    bool isLineKind() const override { return true; }
};

} // namespace drawing
