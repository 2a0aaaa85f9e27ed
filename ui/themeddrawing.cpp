// Drawing routines that take their colours from the theme.
#include "ui/themeddrawing.h"

#include "ui/drawroutines.h"
#include "ui/themecolors.h"

void DrawSunkenFrame(QPainter &painter, const QRect &rect)
{
    Frame3DLines(painter, rect, colorToQColor(ThemeColors.BtnShadow), colorToQColor(ThemeColors.BtnHighlight));
    const QColor face = colorToQColor(ThemeColors.BtnFace);
    Frame3DLines(painter, rect.adjusted(1, 1, -1, -1), face, face);
}
