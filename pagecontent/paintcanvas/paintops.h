// The pixel operations of the paint canvas: nib, eraser, spray, blends, pen line and flood fill on a 32-bit picture.
#pragma once

#include "platform/graphics/color32.h"

#include <QImage>
#include <functional>

// Every operation works on a Format_ARGB32 picture (TColor32 pixels, not premultiplied) and cuts what it does
// to the picture.
namespace PaintOps {

// Uniform in 0 .. bound - 1.
using RandomSource = std::function<int(int bound)>;

// The soft round nib of a brush: size x size pixels of the colour, the alpha falling from the centre to the
// rim. A size below 1 makes a nib of 1; a one-pixel nib is the colour at its own alpha.
QImage makeNib(int size, TColor32 color);

// Replaces the square of side `side` around (col, row) with the colour: from (col - side div 2, row - side div 2)
// inclusive to (col + side div 2, row + side div 2) exclusive, and at least the pixel (col, row) itself.
void eraseSquare(QImage &picture, int col, int row, int side, TColor32 color);

// Sprays a square of (2n)^2 random pixels around (col, row); points on the first row or column, or outside the
// picture, are skipped. Nothing when n <= 0.
void spray(QImage &picture, int col, int row, int n, TColor32 color, const RandomSource &random);

// Blends the source onto the picture with its top-left corner at (left, top) and the given opacity (0 .. 255).
void blend(QImage &picture, const QImage &source, int left, int top, int opacity = 255);

// A one-pixel line from `from` to `to`, both ends included, pixels replaced, no anti-aliasing.
void penLine(QImage &picture, QPoint from, QPoint to, TColor32 color);

// Four-connected fill of the exact colour under (col, row) with the colour.
void floodFill(QImage &picture, int col, int row, TColor32 color);

// The pixel at (col, row), or the outer colour (transparent black) outside the picture.
TColor32 pixelAt(const QImage &picture, int col, int row);

} // namespace PaintOps
