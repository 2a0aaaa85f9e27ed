// Drawing routines that take their colours from the theme.
#pragma once

#include <QRect>

class QPainter;

// The two-pixel sunken frame of the themed controls: the theme's shadow on the upper-left and highlight on
// the lower-right, then a ring in the theme's face inside it.
void DrawSunkenFrame(QPainter &painter, const QRect &rect);
