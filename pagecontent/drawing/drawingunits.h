// The length units of a drawing and the conversion between them.
#pragma once

#include "pagecontent/drawing/drawingtypes.h"

namespace drawing {

class DrawingUnits
{
public:
    // Screen dots per inch used for every conversion and for drawing; the platform's standard screen.
    static constexpr double kScreenDpi = 96;

    // Screen pixels per unit; Centimeter is measured like Millimeter (a centimetre drawing holds millimetres).
    static double pixelsPerUnit(UnitType unit);
    // value x pixelsPerUnit(from) / pixelsPerUnit(to), in single precision.
    static double convert(UnitType from, UnitType to, double value);
};

} // namespace drawing
