// The rectangle kinds: Rect and its twin NewRect, filled and outlined between their corner grips.
#pragma once

#include "pagecontent/drawing/block.h"

namespace drawing {

class Rect : public Block
{
public:
    Rect();
    void draw(QPainter &painter) override;

protected:
    // Kinds that put points of their own before the snap points add those themselves.
    explicit Rect(const QString &className, bool withSnapPoints = true);
    // The box between the "lefttop" and "rightbottom" points; fills are laid over it.
    QRectF cornerBox() const;
};

class NewRect : public Rect
{
public:
    NewRect();
};

} // namespace drawing
