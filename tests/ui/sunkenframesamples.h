// The two-pixel sunken frame of a wrapped list, memo or text view, sampled on the control's picture.
#pragma once

#include "pixelsampling.h"
#include "ui/themecolors.h"

#include <QWidget>

// Half way along each edge: the outer line in the theme's shadow on the top and left and its highlight on the bottom
// and right, the inner line in the control's own two colours.
inline void expectSunkenFrame(QWidget &control, const QColor &innerUpperLeft, const QColor &innerLowerRight)
{
    const QImage look = control.grab().toImage();
    const int right = look.width() - 1;
    const int bottom = look.height() - 1;
    const int x = look.width() / 2;
    const int y = look.height() / 2;
    const QColor shadow = colorToQColor(ThemeColors.BtnShadow);
    const QColor highlight = colorToQColor(ThemeColors.BtnHighlight);
    expectSamples(look,
        {
            { "outer line, left", QPoint(0, y), shadow },
            { "outer line, top", QPoint(x, 0), shadow },
            { "outer line, right", QPoint(right, y), highlight },
            { "outer line, bottom", QPoint(x, bottom), highlight },
            { "inner line, left", QPoint(1, y), innerUpperLeft },
            { "inner line, top", QPoint(x, 1), innerUpperLeft },
            { "inner line, right", QPoint(right - 1, y), innerLowerRight },
            { "inner line, bottom", QPoint(x, bottom - 1), innerLowerRight },
        });
}
