// TTabStripColors: the colours the editor window's tab strips take from the theme colour.
#include "ui/tabstripcolors.h"

#include "ui/zarntabset.h"

#include "ui/themecolors.h"

namespace {

constexpr int ToolTabsBackgroundShift = -32;
constexpr int ToolTabsBorderShift = -96;
constexpr int HelperBarShift = -64;
constexpr int ToolBarSetBorderShift = -64;

} // namespace

TTabStripColors TTabStripColors::toolTabs(TColor themeColor)
{
    // The struct gives defaults to the hover colours only, so each other field must be set here;
    // toolBarSetTabs also starts from this result and relies on that.
    TTabStripColors colors;
    colors.background = ShiftColorChannels(themeColor, ToolTabsBackgroundShift);
    // The theme's values are copied now, so after a theme change the colours must be built and
    // applied again.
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
    // Shifts the bar's colour rather than the theme colour, so background must be set first: a
    // channel of 200 gives 136 for the bar and 72 for the border.
    colors.tabBorder = ShiftColorChannels(colors.background, ToolBarSetBorderShift);
    colors.selectedTo = ThemeColors.Window;
    return colors;
}

void TTabStripColors::applyTo(TzarnTabset &tabs) const
{
    tabs.BackgroundColor = background;
    tabs.SelectedColor = selected;
    tabs.SelectedColorTo = selectedTo;
    tabs.TabBorderColor = tabBorder;
    tabs.TabHoverBorder = hoverBorder;
    tabs.TabHoverColor = hoverColor;
    tabs.TextColor = text;
    tabs.UnselectedColor = unselected;
    tabs.UnSelectedColorTo = unselectedTo;
    // Tabs hold text and face colours of their own, so those already in the strip are updated one
    // by one as well.
    for (int index = 0; index < tabs.count(); ++index) {
        TzarnTab &tab = tabs.tab(index);
        tab.TextColor = text;
        tab.TabColor = unselected;
        tab.TabColorTo = unselectedTo;
    }
    tabs.update();
}
