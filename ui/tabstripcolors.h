// TTabStripColors: the colours the editor window's tab strips take from the theme colour.
#pragma once

class TzarnTabset;

#include "platform/graphics/color.h"

// Read from ThemeColors and the theme colour when the window applies the theme; hover colours are none.
struct TTabStripColors
{
    TColor background;
    TColor selected;
    TColor selectedTo;
    TColor tabBorder;
    TColor hoverBorder = clNone;
    TColor hoverColor = clNone;
    TColor hoverColorTo = clNone;
    TColor text;
    TColor unselected;
    TColor unselectedTo;

    // The tools tab strip: the theme colour lowered by 32 behind the tabs, the window colour for the selected tab,
    // a border lowered by 96, unselected tabs in the theme colour.
    static TTabStripColors toolTabs(TColor themeColor);
    // The "Helper Bar" panel: the theme colour lowered by 64.
    static TColor helperBarColor(TColor themeColor);
    // The tool-bar-set tabs on the helper bar: its colour behind the tabs, a border lowered by 64 more, the text and
    // unselected colours of the tools tab strip.
    static TTabStripColors toolBarSetTabs(TColor themeColor);

    // The strip and each of its tabs take the colours; the strip is repainted.
    void applyTo(TzarnTabset &tabs) const;
};
