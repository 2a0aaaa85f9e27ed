// The outline of a drawing block: colour, width, dash pattern and line caps.
#pragma once

#include "pagecontent/drawing/drawingtypes.h"

#include <QPainterPath>
#include <QPen>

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
    // Draws an open figure with the pen and the anchor caps at its two ends (arrow heads and the like).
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
