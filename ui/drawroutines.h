// Small pixel-exact drawing routines shared by the range bars, the themed controls and the toolbar theme.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// Rectangles here follow the window system's convention in their meaning: a one-pixel line "at the right
// edge" lies in the rectangle's last column (x + width - 1), and every routine touches only pixels inside
// the rectangle. Painters must not scale or antialias.

enum class GradientDirection { Vertical, Horizontal };

enum RectSide { SideTop = 1, SideBottom = 2, SideLeft = 4, SideRight = 8, AllSides = 15 };

void FillSolid(QPainter &painter, const QRect &rect, const QColor &color);

// A one-pixel 3-D frame: the upper-left colour on the left column and top row (the top-right and
// bottom-left corner pixels excepted), the lower-right colour on the right column and bottom row.
void Frame3DLines(QPainter &painter, const QRect &rect, const QColor &upperLeft, const QColor &lowerRight);

// Frame3DLines; with shrink the rectangle becomes its interior (inset by one pixel on every side).
void DrawBevel(QPainter &painter, QRect &rect, const QColor &top, const QColor &bottom, bool shrink);

// One-pixel lines on the chosen sides, in the order top, bottom, left, right; each drawn side is taken off
// the rectangle before the next is drawn.
void DrawRectSides(QPainter &painter, QRect &rect, int sides, const QColor &color);

// Alternate pixels of the two colours, aligned to the painter's device so that neighbouring fills match;
// solid when both colours are equal; nothing for an empty rectangle.
void FillCheckered(QPainter &painter, const QRect &rect, const QColor &first, const QColor &second);

// A two-colour linear fill: the first colour on the top row (or left column), the second on the last.
void FillGradient(
    QPainter &painter, const QRect &rect, const QColor &first, const QColor &second, GradientDirection direction);

// A one-pixel closed outline whose left corners are cut diagonally by leftCut pixels and right corners by
// rightCut pixels.
void DrawChamfer(QPainter &painter, const QRect &rect, int leftCut, int rightCut, const QColor &color);

// A small rounded frame (corners of n x n pixels) is drawn as a chamfer cutting n / 3 pixels, which is
// what the window system's rounded rectangle of that size covers.
constexpr int roundCornerCut(int cornerSize)
{
    return cornerSize / 3;
}

// Directions of DrawArrowGlyph: 0 left, 1 up, 2 right, 3 down (as TRBArrowDirection).
// A filled triangle centred in the rectangle; other directions draw nothing.
void DrawArrowGlyph(QPainter &painter, const QRect &rect, int direction, const QColor &color);

// Each channel (first * weight + second * (255 - weight)) >> 8, weight in 0..255: the weights add up to
// 255, so mixing white with white gives 254.
QColor BlendColors(const QColor &first, const QColor &second, int weight);

// Adds amount to each of red, green and blue, clamping each to 0..255.
QColor shiftChannels(const QColor &color, int amount);
