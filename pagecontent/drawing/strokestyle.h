// The outline of a drawing block: colour, width, dash pattern and line caps.
#pragma once

#include "pagecontent/drawing/drawingtypes.h"

#include <QPainterPath>
#include <QPen>

class QTransform;

class QPainter;

namespace drawing {

class StrokeStyle
{
public:
    static constexpr double kDefaultWidth = 0.02;
    static constexpr uint32_t kDefaultColor = 0xFF000000;
    // Line cap codes stored in Cap and CapEnd.
    enum CapCode {
        CapFlat = 0,
        CapSquare = 1,
        CapRound = 2,
        CapTriangle = 3,
        CapNoAnchor = 0x10,
        CapSquareAnchor = 0x11,
        CapRoundAnchor = 0x12,
        CapDiamondAnchor = 0x13,
        CapArrowAnchor = 0x14
    };

    // An invisible pen when Clear, else the colour, width, dash and round joins.
    QPen makePen() const;
    // The same pen for painting through the world transform given: an outline thinner than one device pixel is
    // drawn one pixel wide, so a hairline stays visible at every zoom.
    QPen makePen(const QTransform &world) const;
    // The width drawn through the world transform: Width, or one device pixel when that is wider.
    double widthOn(const QTransform &world) const;
    // Draws an open figure with its start cap (Cap) and its end cap (CapEnd): flat, square, round, triangle or
    // an anchor (arrow heads and the like). The figure and its caps are filled as one shape, so a translucent
    // colour is not laid twice where they meet.
    void strokeOpenPath(QPainter &painter, const QPainterPath &path) const;

    bool operator==(const StrokeStyle &other) const = default;

    bool clear = false;
    int cap = CapFlat;
    int capEnd = CapFlat;
    uint32_t color = kDefaultColor;
    LinePatternType pattern = LinePaternSolid;
    double width = kDefaultWidth;
};

} // namespace drawing
