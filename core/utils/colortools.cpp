// LightenColor: a colour made lighter by a fixed amount on each channel.
#include "core/utils/colortools.h"

#include <algorithm>

TColor LightenColor(TColor color, int amount)
{
    const TColor rgb = colorToRgb(color);
    const auto lighter = [amount](int channel) { return std::clamp(channel + amount, 0, 255); };
    return rgbColor(lighter(colorRed(rgb)), lighter(colorGreen(rgb)), lighter(colorBlue(rgb)));
}
