// The theme menu's choices: the fixed palette of theme colours and the rule that applies a choice.
#include "ui/themechoice.h"

namespace ThemeChoice {

// Looks up palette cells and stores a chosen colour in the caller's setting, then has the forms
// updated through a callback. The dialog route ends in the same function as a direct choice.
const std::array<TColor, PaletteColumns *PaletteRows> PaletteColors = {
    0xF5E6D6, 0xF8F8F8, 0xC1C5D0, 0xC0D1C0, 0x80FFFF, 0x80FF80, //
    0xFFFFB3, 0xFFC1FF, 0xCECEFF, 0xFFA395, 0x79A5FF, 0xE0D0C8, //
    0xD7F9FF, 0xD7EBFF, 0xD2FBEA, 0x98E0AF, 0xCDE2DE, 0xBEEAF1, //
    0xBFF0ED, 0xC6EBFB, 0x6A8AEA, 0xEAEAFF, 0xF1EDD8, 0xE6DEB7, //
    0xE6E3D9, 0xF7EFC8, 0xFFFBDF, 0xFFEAB3, 0xFFCE7D, 0xF7D3B7, //
    0xF4D9E1, 0xEFC2E7, 0xF4DDF1, 0xFED8E1, 0xD9FFCE, 0xCEFFEE, //
};

TColor PaletteColor(int row, int column)
{
    // Row and column are checked separately: row 0, column 6 would otherwise land on index 6, the
    // first cell of row 1.
    if (row < 0 || row >= PaletteRows || column < 0 || column >= PaletteColumns)
        return clNone;
    return PaletteColors[row * PaletteColumns + column];
}

} // namespace ThemeChoice

void ChooseThemeColor(
    qint32 &themeColorSetting, TColor chosen, bool windowReady, const std::function<void()> &applyThemeToAllForms)
{
    // Stored before the callback runs, since the callback is not handed the colour.
    themeColorSetting = chosen;
    if (windowReady && applyThemeToAllForms)
        applyThemeToAllForms();
}

void ChooseOtherThemeColor(qint32 &themeColorSetting, bool windowReady,
    const std::function<std::optional<TColor>(TColor current)> &chooseColor,
    const std::function<void()> &applyThemeToAllForms)
{
    if (!windowReady)
        return;
    // An empty result leaves the setting untouched; chooseColor itself must be set.
    if (const std::optional<TColor> chosen = chooseColor(themeColorSetting))
        ChooseThemeColor(themeColorSetting, *chosen, windowReady, applyThemeToAllForms);
}
