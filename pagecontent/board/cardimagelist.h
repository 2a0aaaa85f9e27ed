// CardImageList: what the board asks of the image list that holds the icons in its cards' title bands.
#pragma once

#include <QPoint>

class QPainter;

// The board does not own the list and only asks it to draw one image; the window hands over an adapter of its
// own icon list.
class CardImageList
{
public:
    virtual ~CardImageList() = default;
    // Draws image index with its top-left corner at point; an index the list does not hold draws nothing.
    virtual void drawImage(QPainter &painter, int index, QPoint point, bool enabled) const = 0;
};
