// The theme menu: the palette's colours, when a choice reaches the windows, "Windows Style" for every window, and
// the tab strips' shades of the theme colour.
#include "ui/themechoice.h"
#include "ui/tabstripcolors.h"
#include "ui/themecolors.h"
#include "ui/themedforms.h"
#include "ui/winmagnetform.h"

#include <gtest/gtest.h>

TEST(ThemeChoice, PaletteCellsHoldTheTableRowByRow)
{
    // Rows and columns count from 0; row 6 and column -1 lie outside the table and give clNone
    // instead of a colour.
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
        // The choice is written through the reference in both rounds; only the callback waits for
        // the window to be ready.
        ChooseThemeColor(setting, ThemeChoice::PaletteColor(2, 2), ready, [&applied] { ++applied; });
        EXPECT_EQ(setting, 0xD2FBEA);
        EXPECT_EQ(applied, ready ? 1 : 0);
    }
}

TEST(ThemeChoice, OtherColorAsksOnlyOnceTheWindowIsReadyAndTakesOnlyAConfirmedColour)
{
    // Unlike a palette choice, one made before the window is ready is not stored at all. The first
    // row has an answer at hand, so the unchanged setting shows that it was never fetched. An
    // empty answer stands for a question that was not confirmed.
    const struct
    {
        bool ready;
        std::optional<TColor> answer;
        int asked;
        TColor setting;
        int applied;
    } cases[] = {
        { false, 0x123456, 0, clBtnFace, 0 },
        { true, std::nullopt, 1, clBtnFace, 0 },
        { true, 0x123456, 1, 0x123456, 1 },
    };
    for (const auto &c : cases) {
        qint32 setting = clBtnFace;
        int asked = 0;
        int applied = 0;
        ChooseOtherThemeColor(
            setting, c.ready,
            [&](TColor current) {
                ++asked;
                // The question is given the setting as it stood before the choice.
                EXPECT_EQ(current, clBtnFace);
                return c.answer;
            },
            [&applied] { ++applied; });
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(setting, c.setting);
        EXPECT_EQ(applied, c.applied);
    }
}

TEST(ThemeChoice, WindowsStyleGivesEveryOpenWindowThePlainSystemColours)
{
    TWinMagnetForm first;
    TWinMagnetDialog second;
    first.show();
    second.show();
    qint32 setting = clBtnFace;
    // The callback reads the setting when it runs, so it works only because ChooseThemeColor()
    // stores the new colour before calling it.
    const auto applyToAll = [&setting] { ApplyThemeColor(setting); };
    ChooseThemeColor(setting, ThemeChoice::PaletteColor(3, 2), true, applyToAll);
    const QColor tint = colorToQColor(ThemeColors.BtnFace);
    EXPECT_EQ(first.palette().color(QPalette::Window), tint);
    EXPECT_EQ(second.palette().color(QPalette::Window), tint);

    ChooseThemeColor(setting, ThemeChoice::WindowsStyle, true, applyToAll);
    const QColor plain = colorToQColor(clBtnFace);
    // Without this difference the palette checks below would pass even if the second choice had
    // changed nothing.
    EXPECT_NE(plain, tint);
    EXPECT_EQ(first.palette().color(QPalette::Window), plain);
    EXPECT_EQ(second.palette().color(QPalette::Window), plain);
    EXPECT_EQ(ThemeColors, DeriveThemeColors(clBtnFace));
}

TEST(TabStripColors, TheToolTabsAndTheHelperBarTakeShadesOfTheThemeColour)
{
    // The selected and text colours are compared with the shared ThemeColors, so the theme has to
    // be set to the same colour that is passed in.
    SetThemeColor(ThemeChoice::ZarnDefault);
    const TTabStripColors tools = TTabStripColors::toolTabs(ThemeChoice::ZarnDefault);
    // Each shade is the theme colour shifted equally in all channels: 200 - 32 = 168 for the
    // background and 200 - 96 = 104 for the border.
    EXPECT_EQ(tools.background, rgbColor(168, 176, 192));
    EXPECT_EQ(tools.tabBorder, rgbColor(104, 112, 128));
    EXPECT_EQ(tools.unselected, rgbColor(200, 208, 224));
    EXPECT_EQ(tools.selected, ThemeColors.Window);
    EXPECT_EQ(tools.text, ThemeColors.WindowText);
    EXPECT_EQ(tools.hoverBorder, clNone);

    EXPECT_EQ(TTabStripColors::helperBarColor(ThemeChoice::ZarnDefault), rgbColor(136, 144, 160));
    // The background matches the helper bar's shade, 200 - 64 = 136, and the border is 64 darker
    // again, 72.
    const TTabStripColors toolBarSets = TTabStripColors::toolBarSetTabs(ThemeChoice::ZarnDefault);
    EXPECT_EQ(toolBarSets.background, rgbColor(136, 144, 160));
    EXPECT_EQ(toolBarSets.tabBorder, rgbColor(72, 80, 96));
    EXPECT_EQ(toolBarSets.unselected, tools.unselected);

    // A dark theme clamps at black; the plain system colours are resolved first.
    EXPECT_EQ(TTabStripColors::toolTabs(rgbColor(40, 100, 20)).tabBorder, rgbColor(0, 4, 0));
    // clBtnFace names a system colour, so the expected side turns it into RGB before shifting. In
    // the dark case above, 100 - 96 leaves 4 while 40 and 20 stop at 0.
    EXPECT_EQ(TTabStripColors::toolTabs(clBtnFace).background, ShiftColorChannels(colorToRgb(clBtnFace), -32));
    SetThemeColor(clBtnFace);
}
