// The colours a range bar paints with: its own colour properties, or the theme's when it follows the theme.
#include "ui/rangebartheme.h"

#include "ui/themecolors.h"

// Works out, from the theme as it stands at the call, the style of a theme-following bar and the
// colours of one paint. Both functions ask themeIsTinted(), so style and tint flag agree as long
// as the theme stays the same between the calls.
TRBStyle themedRangeBarStyle()
{
    return themeIsTinted() ? rbsMac : rbsDefault;
}

RangeBarColors resolveRangeBarColors(const RangeBarColorSettings &own, bool followsTheme)
{
    // Theme colours overwrite this copy, so the bar's own settings stay intact for when it stops
    // following the theme.
    RangeBarColorSettings settings = own;
    if (followsTheme) {
        settings.Color = settings.HandleColor = settings.ButtonColor = settings.ShadowColor = ThemeColors.BtnFace;
        settings.HighLightColor = ThemeColors.BtnHighlight;
        settings.BorderColor = ThemeColors.BtnShadow;
    }
    RangeBarColors colors;
    colors.Color = colorToQColor(settings.Color);
    colors.HandleColor = colorToQColor(settings.HandleColor);
    colors.ButtonColor = colorToQColor(settings.ButtonColor);
    colors.HighLightColor = colorToQColor(settings.HighLightColor);
    colors.ShadowColor = colorToQColor(settings.ShadowColor);

    // Filled for a bar with its own colours too, since the flat style reads them whatever
    // followsTheme says.
    colors.themeFace = colorToQColor(ThemeColors.BtnFace);
    colors.themeFaceShade = colorToQColor(ThemeColors.BtnFaceShade);
    colors.themeHighlight = colorToQColor(ThemeColors.BtnHighlight);
    colors.themeShadow = colorToQColor(ThemeColors.BtnShadow);
    colors.themeTinted = themeIsTinted();

    colors.systemFace = colorToQColor(clBtnFace);
    colors.systemHighlight = colorToQColor(clBtnHighlight);
    colors.systemLight = colorToQColor(cl3DLight);
    colors.systemDarkShadow = colorToQColor(cl3DDkShadow);
    colors.systemShadow = colorToQColor(clBtnShadow);
    colors.systemText = colorToQColor(clBtnText);
    colors.systemWindowFrame = colorToQColor(clWindowFrame);
    return colors;
}
