// The theme colour table: 32 colours, one per system-colour role, all derived from one base colour.
#pragma once

#include "platform/graphics/color.h"
#include "ui/controlsbuild.h"

#include <array>

// One colour per system-colour role, in the table's fixed order. An entry is either an RGB value computed
// when the table was derived, or a system-colour reference that follows the system scheme by itself.
struct ThemeColorTable
{
    static constexpr int Count = 32;

    TColor BtnFace = clBtnFace; // the base colour
    TColor BtnFaceShade = clBtnFace;
    TColor BtnHighlight = clBtnHighlight;
    TColor BtnShadow = clBtnShadow;
    TColor BtnShadow2 = clBtnShadow;
    TColor DkShadow3D = cl3DDkShadow;
    TColor Light3D = cl3DLight;
    TColor Menu = clMenu;
    TColor MenuText = clMenuText;
    TColor HighlightText = clHighlightText;
    TColor Highlight = clHighlight;
    TColor ScrollBar = clScrollBar;
    TColor Background = clBackground;
    TColor ActiveCaption = clActiveCaption;
    TColor InactiveCaption = clInactiveCaption;
    TColor Window = clWindow;
    TColor WindowFrame = clWindowFrame;
    TColor WindowText = clWindowText;
    TColor CaptionText = clCaptionText;
    TColor ActiveBorder = clActiveBorder;
    TColor InactiveBorder = clInactiveBorder;
    TColor AppWorkSpace = clAppWorkSpace;
    TColor GrayText = clGrayText;
    TColor BtnText = clBtnText;
    TColor InactiveCaptionText = clInactiveCaptionText;
    TColor InfoText = clInfoText;
    TColor InfoBk = clInfoBk;
    TColor HotLight = clHotLight;
    TColor GradientActiveCaption = clGradientActiveCaption;
    TColor GradientInactiveCaption = clGradientInactiveCaption;
    TColor MenuHighlight = clMenuHighlight;
    TColor MenuBar = clMenuBar;

    // Entry by its position 0 .. Count - 1 in the table.
    TColor &operator[](int index);
    TColor operator[](int index) const;
    bool operator==(const ThemeColorTable &) const = default;
};

// The process-wide table that every own control, form and the toolbar theme paint with, read when they
// paint. It starts with the system colour of each role and changes only through SetThemeColor.
extern const ThemeColorTable &ThemeColors;

// Whether the theme is a tint of its own, rather than the plain system colours.
bool themeIsTinted();

// Resolves a system-colour reference, then adds amount to red, green and blue, clamping each to 0..255.
TColor ShiftColorChannels(TColor color, int amount);

// The HSL lightness of a colour on a 0..255 scale, truncated.
int ColorLightness(TColor color);

// The table for a base colour, as a pure function: the system-colour reference clBtnFace gives the
// plain system colours; any other colour gives a tint whose text and selection colours flip between
// dark-on-light and light-on-dark with the lightness of the base. The reader's build gives a dark base pure
// white text and its own info colours (white on the base lightened by 32).
ThemeColorTable DeriveThemeColors(TColor base, TControlsBuild build = ControlsBuild());

// Rewrites ThemeColors for the base colour. Repaints nothing by itself (see ApplyThemeColor).
void SetThemeColor(TColor base);
