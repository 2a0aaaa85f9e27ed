// ThemedPalette: the colours the standard widgets take from the theme.
#include "ui/themedpalette.h"

#include "ui/themecolors.h"

// Lays the current theme over a given palette for the standard widgets, and maps single system
// colours to their theme entries. Both functions read ThemeColors when called, so earlier results
// go stale after SetThemeColor.
QPalette ThemedPalette(QPalette palette)
{
    const auto set = [&palette](QPalette::ColorRole role, TColor c) { palette.setColor(role, colorToQColor(c)); };
    set(QPalette::Window, ThemeColors.BtnFace);
    set(QPalette::WindowText, ThemeColors.WindowText);
    set(QPalette::Base, ThemeColors.Window);
    set(QPalette::AlternateBase, ThemeColors.BtnFace);
    set(QPalette::Text, ThemeColors.WindowText);
    set(QPalette::Button, ThemeColors.BtnFace);
    set(QPalette::ButtonText, ThemeColors.BtnText);
    set(QPalette::Highlight, ThemeColors.Highlight);
    set(QPalette::HighlightedText, ThemeColors.HighlightText);
    set(QPalette::Light, ThemeColors.BtnHighlight);
    set(QPalette::Midlight, ThemeColors.Light3D);
    set(QPalette::Mid, ThemeColors.BtnFaceShade);
    set(QPalette::Dark, ThemeColors.BtnShadow);
    set(QPalette::Shadow, ThemeColors.DkShadow3D);
    set(QPalette::ToolTipBase, ThemeColors.InfoBk);
    set(QPalette::ToolTipText, ThemeColors.InfoText);
    set(QPalette::PlaceholderText, ThemeColors.GrayText);
    // Must follow the calls above: setColor without a group also writes the disabled group and
    // would overwrite the grey.
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, colorToQColor(ThemeColors.GrayText));
    return palette;
}

TColor ThemedSystemColor(TColor color)
{
    if (!isSystemColor(color))
        return color;
    // Each role's entry starts as that role's system colour, so the initial table names the entry of a role.
    static const ThemeColorTable roles;
    // The first match wins: clBtnFace is the default of both BtnFace and BtnFaceShade, and
    // resolves to BtnFace, which comes first.
    for (int entry = 0; entry < ThemeColorTable::Count; ++entry) {
        if (roles[entry] == color)
            return ThemeColors[entry];
    }
    // A system colour that is no role's default comes back unchanged.
    return color;
}
