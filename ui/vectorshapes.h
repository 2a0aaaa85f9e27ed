// Vector-shape primitives: flattening cubic poly-Bezier paths into polygons, and drawing sets of polygons on
// a 32-bit picture in plain, anti-aliased and filled styles.
#pragma once

#include "platform/graphics/color32.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

// Coordinates are 16.16 fixed-point numbers: 65536 is one pixel.
using TFixed = std::int32_t;
constexpr TFixed FixedOne = 65536;

constexpr TFixed toFixed(int pixels)
{
    return static_cast<TFixed>(static_cast<std::uint32_t>(pixels) << 16);
}

struct TFixedPoint
{
    TFixed X = 0;
    TFixed Y = 0;
    bool operator==(const TFixedPoint &) const = default;
};

constexpr TFixedPoint fixedPoint(int x, int y)
{
    return { toFixed(x), toFixed(y) };
}

struct TFixedRect
{
    TFixed Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TFixedRect &) const = default;
};

using TArrayOfFixedPoint = std::vector<TFixedPoint>;
using TArrayOfArrayOfFixedPoint = std::vector<TArrayOfFixedPoint>;

// The flattening tolerance of the tab painters: 2 pixels.
constexpr TFixed DefaultFlatteningTolerance = 2 * FixedOne;

// The rectangle's edges (left, top, left + width, top + height) in fixed point.
TFixedRect RectToFixed(const QRect &rect);

// A path is P0 followed by groups of (first control point, second control point, end point); it is usable
// when it has more than one point and its count less one divides by three.
bool isUsablePolyBezier(const TArrayOfFixedPoint &path);

// The polygon of a poly-Bezier path: every segment is halved until each piece's control polygon measures at
// most the tolerance (the sum of absolute coordinate differences), and the polygon runs through the ends of
// the pieces. Straight segments (P0 = P1 and P2 = P3) and segments wholly beyond one side of the clip
// rectangle are taken as they stand; an all-zero clip rectangle switches clipping off. An empty path gives
// an empty polygon.
TArrayOfFixedPoint FlattenPolyBezier(const TArrayOfFixedPoint &path, TFixed tolerance, const TFixedRect &clip);

// Bits of the style word of DrawStyledPolyPolygon.
enum PolyStyleBits : std::uint32_t {
    psAntialiased = 1, // bit 0: anti-aliased edges
    psExtendedQuality = 2, // bit 1 with bit 0: extended anti-aliasing
    psFilled = 4, // bit 2: filled polygons instead of outlines
};
// The one style that fills plainly and then outlines anti-aliased and closed.
constexpr std::uint32_t psFillThenOutline = 15;

// Fill modes of the filled styles.
enum class PolyFillMode { Alternate = 0, Winding = 1 };

// Draws the polygons on a 32-bit picture in the colour (alpha blended) and style: outlines, open or closed as
// given, or fills with the fill mode. Integer coordinates of outlines are pixel centres; fills cover the
// pixels inside their edges.
void DrawStyledPolyPolygon(QImage &bitmap, const TArrayOfArrayOfFixedPoint &polygons, TColor32 color,
    std::uint32_t style, bool closed, PolyFillMode fillMode = PolyFillMode::Alternate);
