// The gradient panel: its line colours, lightness ramp, bevel rings and the cache that a change clears.
#include "ui/rgbpanel.h"
#include "ui/rgbgradient.h"

#include <gtest/gtest.h>

namespace {

// A fully saturated spectrum with a one-pixel darkening bevel. Tests change their own copy to
// switch off the part they do not examine.
RGBGradient::Settings pickerSettings()
{
    RGBGradient::Settings settings;
    settings.gradType = gtHorzRGB;
    settings.colorFrom = 0xFFFFFFFF;
    settings.colorTo = 0xFF000000;
    settings.saturation = 1;
    settings.bevelSize = 1;
    settings.bevelContrast = -50;
    return settings;
}

} // namespace

TEST(RGBGradient, TheRampFallsToTheMiddleAndRisesAgain)
{
    const std::vector<uint8_t> ramp = RGBGradient::lightnessRamp(128);
    // Asserted, because the checks below index up to 127.
    ASSERT_EQ(ramp.size(), 128u);
    EXPECT_EQ(ramp[0], 255);
    // The first half falls from 255: 63 * 255 / 64 is 251 in whole numbers, which leaves 4.
    EXPECT_EQ(ramp[63], 255 - 63 * 255 / 64);
    EXPECT_EQ(ramp[64], 0);
    // The second half rises from 0 with the product reduced by 256: entry 65 is 258 - 256 = 2 and
    // entry 127 is 506 - 256 = 250, so the ramp does not get back to 255.
    EXPECT_EQ(ramp[65], 65 * 255 / 64 - 256);
    EXPECT_EQ(ramp[127], 127 * 255 / 64 - 256);
    // A single row has no two halves, and the ramp comes back empty.
    EXPECT_TRUE(RGBGradient::lightnessRamp(1).empty());
}

TEST(RGBGradient, SpectrumPanelShowsHuesWithWhiteAboveAndBlackBelow)
{
    const QImage image = RGBGradient::render(pickerSettings(), QSize(125, 128));
    // The same width as the picture, so index x is the line colour of column x.
    const std::vector<TColor32> lines = RGBGradient::lineColors(pickerSettings(), 125);
    EXPECT_EQ(lines[0], 0xFFFF0000u) << "column 0 has hue 0";
    // Column 1 is the first one inside the bevel. Row 64 has ramp value 0, so no white or black
    // covers the hue.
    EXPECT_EQ(image.pixel(1, 64), lines[1]) << "the middle row shows the pure hue";
    // Row 1 has the ramp value 255 - 3 = 252, used as the alpha of white over the line's colour.
    // The mask leaves the alpha byte out of the comparison.
    EXPECT_EQ(image.pixel(60, 1) & 0xFFFFFF,
        RGBGradient::blend(withAlpha(0xFFFFFFFF, RGBGradient::lightnessRamp(128)[1]), lines[60]) & 0xFFFFFF);
    // The ramp is 248 in row 2. In row 125 it is 498 - 256 = 242, so black leaves at most 13 of
    // 255.
    EXPECT_GE(qRed(image.pixel(60, 2)), 240) << "white towards the top";
    EXPECT_LE(qGray(image.pixel(60, 125)), 15) << "black towards the bottom";
}

TEST(RGBGradient, LineColoursOfEachKind)
{
    RGBGradient::Settings plain;
    const std::vector<TColor32> grey = RGBGradient::lineColors(plain, 4);
    EXPECT_EQ(grey[0], 0xFF000000u) << "weight 0 is ColorFrom";
    EXPECT_EQ(grey[2], 0xFF808080u);

    RGBGradient::Settings flat = pickerSettings();
    flat.saturation = 0;
    for (TColor32 line : RGBGradient::lineColors(flat, 10))
        EXPECT_EQ(line, 0xFF808080u) << "saturation 0 is the grey of lightness 0.5";

    RGBGradient::Settings flipped = pickerSettings();
    flipped.flipGradient = true;
    EXPECT_EQ(RGBGradient::lineColors(flipped, 6)[3], RGBGradient::lineColors(pickerSettings(), 6)[3]);
    EXPECT_EQ(RGBGradient::lineColors(flipped, 6)[1], RGBGradient::lineColors(pickerSettings(), 6)[5]);
}

TEST(RGBGradient, BevelRingsFitTheShorterSide)
{
    // The ring count is the bevel size limited to half the shorter side in whole numbers: 6 / 2 =
    // 3 cuts a size of 5, and 1 / 2 = 0 leaves no ring.
    struct Case
    {
        int bevelSize;
        QSize size;
        int rings;
    } const cases[] = { { 5, QSize(40, 6), 3 }, { 2, QSize(40, 40), 2 }, { 4, QSize(1, 30), 0 } };
    for (const Case &c : cases)
        EXPECT_EQ(RGBGradient::bevelRings(c.bevelSize, c.size), c.rings) << c.bevelSize;

    RGBGradient::Settings sunken;
    sunken.gradType = gtVert;
    // Equal end colours make a flat grey of 128, so any lighter or darker pixel comes from the
    // bevel.
    sunken.colorFrom = sunken.colorTo = 0xFF808080;
    sunken.bevelContrast = -50;
    sunken.bevelSize = 5;
    const QImage image = RGBGradient::render(sunken, QSize(40, 6));
    EXPECT_LT(qGray(image.pixel(10, 0)), 128) << "a negative contrast darkens the top edge";
    EXPECT_GT(qGray(image.pixel(10, 5)), 128);
    EXPECT_LT(qGray(image.pixel(10, 2)), 128) << "third ring";
}

TEST(RGBGradient, AShortSpectrumPaintsItsLinesWithoutOverlay)
{
    RGBGradient::Settings settings = pickerSettings();
    // Takes the bevel shading out of the comparison; the height of 1 gives an empty lightness
    // ramp.
    settings.bevelContrast = 0;
    const QImage image = RGBGradient::render(settings, QSize(30, 1));
    const std::vector<TColor32> lines = RGBGradient::lineColors(settings, 30);
    for (int x = 0; x < 30; ++x)
        EXPECT_EQ(image.pixel(x, 0), lines[size_t(x)]) << x;
}

TEST(RGBPanel, AnEqualValueKeepsThePictureAndAChangeClearsIt)
{
    TRGBPanel panel;
    panel.resize(125, 128);
    EXPECT_EQ(panel.Saturation(), 0.5f);
    EXPECT_EQ(panel.BevelContrast(), 50);
    EXPECT_EQ(panel.BevelSize(), 2);
    // Asking for a colour builds the picture, even though the panel was never shown.
    panel.colorAt(QPoint(1, 1));
    ASSERT_TRUE(panel.isValid());
    panel.SetSaturation(0.5f);
    EXPECT_TRUE(panel.isValid()) << "the same value does not repaint";
    panel.SetSaturation(1);
    EXPECT_FALSE(panel.isValid());
    // The next colorAt() has to render again with the new settings. Row 64 of 128 carries no
    // overlay, and contrast 0 keeps the bevel from shading column 0.
    panel.SetGradType(gtHorzRGB);
    panel.SetBevelContrast(0);
    EXPECT_EQ(panel.colorAt(QPoint(0, 64)), 0xFFFF0000u);
}
