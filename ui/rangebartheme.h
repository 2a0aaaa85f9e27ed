// The colours a range bar paints with: its own colour properties, or the theme's when it follows the theme.
#pragma once

#include "platform/graphics/color.h"
#include "ui/rangebarpainter.h"

// A bar's own colour properties, with the defaults of a newly created bar.
struct RangeBarColorSettings
{
    TColor Color = clScrollBar;
    TColor HandleColor = clBtnShadow;
    TColor ButtonColor = clBtnFace;
    TColor HighLightColor = clBtnHighlight;
    TColor ShadowColor = clBtnShadow;
    // Kept and reported, but no painting uses it: frames and arrows take the theme's shadow instead.
    TColor BorderColor = clWindowFrame;
};

// The style every theme-following bar takes: flat when the theme is a tint, classic with the plain system
// colours.
TRBStyle themedRangeBarStyle();

// Resolves the colours for one paint. A bar that follows the theme takes the theme's face for its track,
// buttons, handle and shadow and the theme's highlight for its highlight, read now, so a change of theme
// reaches it at its next paint.
RangeBarColors resolveRangeBarColors(const RangeBarColorSettings &own, bool followsTheme);
