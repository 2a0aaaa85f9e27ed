// The length units of a drawing and the conversion between them.
#include "drawingunits.h"

namespace drawing {

namespace {
constexpr double kPointsPerInch = 72;
constexpr double kMillimetresPerInch = 25.4;
} // namespace

double DrawingUnits::pixelsPerUnit(UnitType unit)
{
    switch (unit) {
    case Inch:
        return kScreenDpi;
    case Pt:
        return kScreenDpi / kPointsPerInch;
    case Pixel:
        return 1;
    case Millimeter:
    case Centimeter:
        return kScreenDpi / kMillimetresPerInch;
    }
    return 1;
}

double DrawingUnits::convert(UnitType from, UnitType to, double value)
{
    return float(float(value) * float(pixelsPerUnit(from)) / float(pixelsPerUnit(to)));
}

} // namespace drawing
