// TTabStripColors: the colours the editor window's tab strips take from the theme colour.
#include "ui/tabstripcolors.h"

#include "ui/themecolors.h"

namespace {

constexpr int ToolTabsBackgroundShift = -32;
constexpr int ToolTabsBorderShift = -96;
constexpr int HelperBarShift = -64;
constexpr int ToolBarSetBorderShift = -64;

} // namespace

TTabStripColors TTabStripColors::toolTabs(TColor themeColor)
{
    TTabStripColors colors;
    colors.background = ShiftColorChannels(themeColor, ToolTabsBackgroundShift);
    colors.selected = ThemeColors.Window;
    colors.selectedTo = ThemeColors.Window;
    colors.tabBorder = ShiftColorChannels(themeColor, ToolTabsBorderShift);
    colors.text = ThemeColors.WindowText;
    colors.unselected = themeColor;
    colors.unselectedTo = themeColor;
    return colors;
}

TColor TTabStripColors::helperBarColor(TColor themeColor)
{
    return ShiftColorChannels(themeColor, HelperBarShift);
}

TTabStripColors TTabStripColors::toolBarSetTabs(TColor themeColor)
{
    TTabStripColors colors = toolTabs(themeColor);
    colors.background = helperBarColor(themeColor);
    colors.tabBorder = ShiftColorChannels(colors.background, ToolBarSetBorderShift);
    colors.selectedTo = ThemeColors.Window;
    return colors;
}
