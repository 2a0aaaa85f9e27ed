// LightenColor: a colour made lighter by a fixed amount on each channel.
#pragma once

#include "platform/graphics/color.h"

// Red, green and blue each raised by amount, at most 255; a system colour is resolved first.
TColor LightenColor(TColor color, int amount);
