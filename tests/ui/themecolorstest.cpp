// Deriving the 32 theme colours from a base colour: the plain system look, light and dark tints.
#include "ui/themecolors.h"

#include <gtest/gtest.h>

namespace {

TColor rgb(int r, int g, int b)
{
    return rgbColor(r, g, b);
}

// Restores the plain table after each test, since the table is process-wide.
struct ThemeColorsTest : ::testing::Test
{
    void TearDown() override { SetThemeColor(clBtnFace); }
};

// The roles that a tint leaves as system-colour references.
void expectSystemRolesKept(const ThemeColorTable &t)
{
    EXPECT_EQ(t.ActiveCaption, clActiveCaption);
    EXPECT_EQ(t.InactiveCaption, clInactiveCaption);
    EXPECT_EQ(t.WindowFrame, clWindowFrame);
    EXPECT_EQ(t.CaptionText, clCaptionText);
    EXPECT_EQ(t.ActiveBorder, clActiveBorder);
    EXPECT_EQ(t.InactiveBorder, clInactiveBorder);
    EXPECT_EQ(t.AppWorkSpace, clAppWorkSpace);
    EXPECT_EQ(t.InactiveCaptionText, clInactiveCaptionText);
    EXPECT_EQ(t.HotLight, clHotLight);
    EXPECT_EQ(t.GradientActiveCaption, clGradientActiveCaption);
    EXPECT_EQ(t.GradientInactiveCaption, clGradientInactiveCaption);
    EXPECT_EQ(t.MenuHighlight, clMenuHighlight);
    EXPECT_EQ(t.MenuBar, clMenuBar);
}

struct TintCase
{
    const char *name;
    TColor base;
    // Expected values worked out by hand: S(b, n) adds n to each channel and clamps to 0..255.
    TColor dkShadow, light3D, faceShade, highlight, shadow;
    TColor window, windowText, highlightText, selection, menuText, grayText;
};

} // namespace

TEST_F(ThemeColorsTest, TintedTablesFollowTheBaseColour)
{
    const TintCase cases[] = {
        // b = (170,150,120): lightness (170 + 120) / 2 = 145, light: dark text on near-white backgrounds.
        { "light", rgb(170, 150, 120), rgb(106, 86, 56), rgb(218, 198, 168), rgb(138, 118, 88), rgb(202, 182, 152),
            rgb(122, 102, 72), rgb(255, 255, 255), rgb(0, 0, 0), rgb(255, 255, 255), rgb(70, 50, 20), rgb(0, 0, 0),
            rgb(100, 100, 100) },
        // b = (40,60,90): lightness (90 + 40) / 2 = 65, dark: light text, windows only a little lighter.
        { "dark", rgb(40, 60, 90), rgb(0, 0, 26), rgb(88, 108, 138), rgb(8, 28, 58), rgb(72, 92, 122), rgb(0, 12, 42),
            rgb(72, 92, 122), rgb(240, 255, 255), rgb(0, 0, 0), rgb(140, 160, 190), rgb(240, 255, 255),
            rgb(140, 155, 155) },
        // The default tint of the theme menu, $E0D0C8: lightness (224 + 200) / 2 = 212, light.
        { "default tint", TColor(0xE0D0C8), rgb(136, 144, 160), rgb(248, 255, 255), rgb(168, 176, 192),
            rgb(232, 240, 255), rgb(152, 160, 176), rgb(255, 255, 255), rgb(0, 8, 24), rgb(255, 255, 255),
            rgb(100, 108, 124), rgb(0, 8, 24), rgb(100, 108, 124) },
        { "black", rgb(0, 0, 0), rgb(0, 0, 0), rgb(48, 48, 48), rgb(0, 0, 0), rgb(32, 32, 32), rgb(0, 0, 0),
            rgb(32, 32, 32), rgb(200, 200, 200), rgb(0, 0, 0), rgb(100, 100, 100), rgb(200, 200, 200),
            rgb(100, 100, 100) },
        { "white", rgb(255, 255, 255), rgb(191, 191, 191), rgb(255, 255, 255), rgb(223, 223, 223), rgb(255, 255, 255),
            rgb(207, 207, 207), rgb(255, 255, 255), rgb(55, 55, 55), rgb(255, 255, 255), rgb(155, 155, 155),
            rgb(55, 55, 55), rgb(155, 155, 155) },
    };
    for (const TintCase &c : cases) {
        SCOPED_TRACE(c.name);
        SetThemeColor(c.base);
        const ThemeColorTable &t = ThemeColors;
        EXPECT_EQ(t.BtnFace, c.base);
        EXPECT_EQ(t.BtnFaceShade, c.faceShade);
        EXPECT_EQ(t.BtnHighlight, c.highlight);
        EXPECT_EQ(t.BtnShadow, c.shadow);
        EXPECT_EQ(t.BtnShadow2, c.shadow);
        EXPECT_EQ(t.DkShadow3D, c.dkShadow);
        EXPECT_EQ(t.Light3D, c.light3D);
        EXPECT_EQ(t.Menu, c.base);
        EXPECT_EQ(t.MenuText, c.menuText);
        EXPECT_EQ(t.HighlightText, c.highlightText);
        EXPECT_EQ(t.Highlight, c.selection);
        EXPECT_EQ(t.ScrollBar, c.base);
        EXPECT_EQ(t.Background, c.shadow);
        EXPECT_EQ(t.Window, c.window);
        EXPECT_EQ(t.WindowText, c.windowText);
        EXPECT_EQ(t.GrayText, c.grayText);
        EXPECT_EQ(t.BtnText, c.windowText);
        // A light tint keeps the system's info colours; on a dark one they are the window colour under the text
        // colour, as the system's pale info colour would hide the light text (a checked toolbar button's face).
        const bool dark = c.windowText != rgb(0, 0, 0) && c.window != rgb(255, 255, 255);
        EXPECT_EQ(t.InfoBk, dark ? c.window : clInfoBk);
        EXPECT_EQ(t.InfoText, dark ? c.windowText : clInfoText);
        expectSystemRolesKept(t);
    }
}

TEST_F(ThemeColorsTest, SystemFaceGivesThePlainSystemColours)
{
    SetThemeColor(clBtnFace);
    const ThemeColorTable &t = ThemeColors;
    // The classic scheme's face (212,208,200) 16 darker, and its menu text (black) 100 lighter.
    EXPECT_EQ(t.BtnFaceShade, rgb(196, 192, 184));
    EXPECT_EQ(t.GrayText, rgb(100, 100, 100));
    ThemeColorTable others = t;
    others.BtnFaceShade = clBtnFace;
    others.GrayText = clGrayText;
    EXPECT_EQ(others, ThemeColorTable()); // every other entry is its system colour
    EXPECT_FALSE(themeIsTinted());
}

TEST_F(ThemeColorsTest, StartsWithTheSystemColourOfEachRole)
{
    const ThemeColorTable initial;
    EXPECT_EQ(initial.BtnFaceShade, clBtnFace);
    EXPECT_EQ(initial.GrayText, clGrayText);
    EXPECT_EQ(initial[0], clBtnFace);
    EXPECT_EQ(initial[5], cl3DDkShadow);
    EXPECT_EQ(initial[26], clInfoBk);
    EXPECT_EQ(initial[31], clMenuBar);
}

TEST_F(ThemeColorsTest, TheFacesRgbValueIsATintNotThePlainLook)
{
    SetThemeColor(rgb(212, 208, 200));
    EXPECT_TRUE(themeIsTinted());
    EXPECT_EQ(ThemeColors.BtnFaceShade, rgb(180, 176, 168)); // the tint's -32, not the system -16
}

TEST(ColorLightness, IsHalfTheLargestPlusTheSmallestChannelTruncated)
{
    struct
    {
        TColor color;
        int lightness;
    } cases[] = { { rgb(0, 0, 0), 0 }, { rgb(255, 255, 255), 255 }, { TColor(0xE0D0C8), 212 }, { rgb(201, 0, 0), 100 },
        { rgb(199, 0, 0), 99 }, { rgb(100, 150, 200), 150 } };
    for (const auto &c : cases)
        EXPECT_EQ(ColorLightness(c.color), c.lightness) << std::hex << c.color;
}

TEST(ShiftColorChannels, ResolvesSystemColoursAndClampsEachChannel)
{
    EXPECT_EQ(ShiftColorChannels(rgb(250, 10, 128), 10), rgb(255, 20, 138));
    EXPECT_EQ(ShiftColorChannels(rgb(250, 10, 128), -20), rgb(230, 0, 108));
    EXPECT_EQ(ShiftColorChannels(clBtnShadow, 1), rgb(129, 129, 129)); // classic shadow (128,128,128)
}
