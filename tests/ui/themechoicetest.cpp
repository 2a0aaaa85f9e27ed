// The theme menu: the palette's colours, when a choice reaches the windows, and "Windows Style" for every window.
#include "ui/themechoice.h"
#include "ui/themecolors.h"
#include "ui/themedforms.h"
#include "ui/winmagnetform.h"

#include <gtest/gtest.h>

TEST(ThemeChoice, PaletteCellsHoldTheTableRowByRow)
{
    const struct
    {
        int row;
        int column;
        TColor color;
    } cases[] = {
        { 0, 0, 0xF5E6D6 },
        { 0, 5, 0x80FF80 },
        { 1, 5, 0xE0D0C8 },
        { 2, 3, 0x98E0AF },
        { 3, 2, 0x6A8AEA },
        { 4, 4, 0xFFCE7D },
        { 5, 0, 0xF4D9E1 },
        { 5, 5, 0xCEFFEE },
        { 6, 0, clNone },
        { 0, -1, clNone },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ThemeChoice::PaletteColor(c.row, c.column), c.color) << c.row << "," << c.column;
    EXPECT_EQ(ThemeChoice::ZarnDefault, rgbColor(200, 208, 224));
    EXPECT_EQ(ThemeChoice::WindowsStyle, clBtnFace);
}

TEST(ThemeChoice, AChoiceIsStoredAlwaysButReachesTheWindowsOnlyOnceTheWindowIsReady)
{
    for (const bool ready : { false, true }) {
        qint32 setting = clBtnFace;
        int applied = 0;
        ChooseThemeColor(setting, ThemeChoice::PaletteColor(2, 2), ready, [&applied] { ++applied; });
        EXPECT_EQ(setting, 0xD2FBEA);
        EXPECT_EQ(applied, ready ? 1 : 0);
    }
}

TEST(ThemeChoice, WindowsStyleGivesEveryOpenWindowThePlainSystemColours)
{
    TWinMagnetForm first;
    TWinMagnetDialog second;
    first.show();
    second.show();
    qint32 setting = clBtnFace;
    const auto applyToAll = [&setting] { ApplyThemeColor(setting); };
    ChooseThemeColor(setting, ThemeChoice::PaletteColor(3, 2), true, applyToAll);
    const QColor tint = colorToQColor(ThemeColors.BtnFace);
    EXPECT_EQ(first.palette().color(QPalette::Window), tint);
    EXPECT_EQ(second.palette().color(QPalette::Window), tint);

    ChooseThemeColor(setting, ThemeChoice::WindowsStyle, true, applyToAll);
    const QColor plain = colorToQColor(clBtnFace);
    EXPECT_NE(plain, tint);
    EXPECT_EQ(first.palette().color(QPalette::Window), plain);
    EXPECT_EQ(second.palette().color(QPalette::Window), plain);
    EXPECT_EQ(ThemeColors, DeriveThemeColors(clBtnFace));
}
