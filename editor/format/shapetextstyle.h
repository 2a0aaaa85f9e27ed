// A drawing shape's text style as font style bits (1 bold, 2 italic, 4 underline, 8 strike-out) and back.
#pragma once

#include "pagecontent/drawing/drawingtypes.h"

int ShapeTextStyleBits(drawing::TextFontStyle style);
// The shape's styles hold bold and italic together, or underline or strike-out alone; a bit set that no style holds
// keeps the bit just set (changed), with bold and italic before the others.
drawing::TextFontStyle ShapeTextStyleFromBits(int bits, int changed);
