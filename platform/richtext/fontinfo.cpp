// TFontInfo: comparison of the visible properties of a text style.
#include "fontinfo.h"

bool TFontInfo::isEqualLook(const TFontInfo &other) const
{
    return FontName == other.FontName && Size == other.Size && Color == other.Color && BackColor == other.BackColor
        && HoverColor == other.HoverColor && HoverBackColor == other.HoverBackColor && Style == other.Style
        && StyleEx == other.StyleEx && Charset == other.Charset && Unicode == other.Unicode && Jump == other.Jump
        && VShift == other.VShift;
}
