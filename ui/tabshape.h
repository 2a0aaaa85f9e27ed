// DrawTabShape: the body of one tab of a tab strip: a rectangle with one rounded corner, anti-aliased, with a
// soft gradient strip along one side.
#pragma once

#include "platform/graphics/color.h"

#include <QImage>
#include <QRect>

// The shapes of DrawTabShape.
enum TabShape : int {
    tsRoundedLowerRight = 1, // lower-right corner rounded, a strip down the left side
    tsRoundedUpperRight = 2, // upper-right corner rounded, a strip along the bottom
    tsRoundedUpperRightPlain = 3, // the outline of shape 2 without the strip
};

// The rounded corner's radius in pixels, and the strip's breadth.
constexpr int TabCornerRadius = 10;
// The reader's build rounds shape 2 by this much (shape 3 keeps TabCornerRadius).
constexpr int ReaderTabCornerRadius = 7;
constexpr int TabStripBreadth = 7;
// The strip runs from the fill colour to the fill colour shifted by this much.
constexpr int TabStripShift = -32;

// Draws the tab onto the target picture in the rectangle: filled with fill, outlined in border, both
// anti-aliased over what the target showed. Outside the rounded corner the target is left as it was.
// Nothing for a null target or a shape other than 1 to 3.
void DrawTabShape(QImage &target, const QRect &rect, TColor fill, int shape, TColor border);
