// TColor32, the colour of 32-bit bitmap painting: $AARRGGBB, not premultiplied (the layout of QRgb).
#include "color32.h"

TColor32 colorToColor32(TColor color)
{
    return colorToQRgb(color);
}
