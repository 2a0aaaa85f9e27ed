// The theme menu's choices: the fixed palette of theme colours, "Zarn Default", "Windows Style" and the rule
// that applies a choice to every open window.
#pragma once

#include "platform/graphics/color.h"

#include <array>
#include <functional>
#include <optional>

namespace ThemeChoice {

constexpr int PaletteColumns = 6;
constexpr int PaletteRows = 6;
// "Zarn Default": R 200, G 208, B 224.
constexpr TColor ZarnDefault = 0xE0D0C8;
// "Windows Style": the plain system colours.
constexpr TColor WindowsStyle = clBtnFace;

// The palette cells row by row ($BBGGRR).
extern const std::array<TColor, PaletteColumns * PaletteRows> PaletteColors;

// The colour of the cell in row and column (both from 0); clNone outside the palette.
TColor PaletteColor(int row, int column);

} // namespace ThemeChoice

// A theme colour chosen from the menu: the setting takes it at once; the colours reach the open windows only
// when the choosing window has finished its start (its first show applies the theme anyway).
void ChooseThemeColor(
    qint32 &themeColorSetting, TColor chosen, bool windowReady, const std::function<void()> &applyThemeToAllForms);

// "Other Color...": nothing at all before the window is ready; else the colour dialog starts with the theme colour
// and a confirmed colour is chosen as above.
void ChooseOtherThemeColor(qint32 &themeColorSetting, bool windowReady,
    const std::function<std::optional<TColor>(TColor current)> &chooseColor,
    const std::function<void()> &applyThemeToAllForms);
