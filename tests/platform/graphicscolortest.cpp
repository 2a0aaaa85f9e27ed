// TColor and TColor32: system colours, the resolver hook and the conversions to and from Qt's colours.
#include "platform/graphics/color.h"
#include "platform/graphics/color32.h"

#include <gtest/gtest.h>

namespace {

// Restores the classic scheme after a test installs its own resolver.
class SystemColorResolverGuard
{
public:
    // Runs when the test's scope ends, so a resolver that captures the test's locals by reference
    // is gone before another test can ask for a system colour.
    ~SystemColorResolverGuard() { setSystemColorResolver({}); }
};

} // namespace

TEST(TColor, ConstantsKeepTheirStoredValues)
{
    // TColor is signed and these values have the top bit set, so the cast to unsigned is what lets
    // them match the hexadecimal literals.
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0x8000000Fu);
    EXPECT_EQ(static_cast<std::uint32_t>(clWindow), 0x80000005u);
    EXPECT_EQ(static_cast<std::uint32_t>(clMenuBar), 0x8000001Eu);
    EXPECT_EQ(static_cast<std::uint32_t>(cl3DDkShadow), 0x80000015u);
    EXPECT_EQ(clNone, 0x1FFFFFFF);
    EXPECT_EQ(clDefault, 0x20000000);
    // Plain colours keep red in the lowest byte and blue in the third, so the literals read as
    // blue, green, red: 0x0000FF is red and 0xFF0000 is blue.
    EXPECT_EQ(clRed, 0x0000FF);
    EXPECT_EQ(clBlue, 0xFF0000);
    EXPECT_EQ(clLime, 0x00FF00);
    EXPECT_EQ(clNavy, 0x800000);
    EXPECT_EQ(clAqua, 0xFFFF00);
    EXPECT_EQ(clSilver, 0xC0C0C0);
    EXPECT_LT(clBtnFace, 0) << "a system colour reference is negative, as in the files";
}

TEST(TColor, ConvertsToQColor)
{
    struct Case
    {
        TColor color;
        QColor expected;
    };
    // 0x00E0D0C8 splits from the low byte upwards into red C8, green D0 and blue E0. The system
    // entries expect the classic scheme, so they hold only while no resolver is installed. In
    // 0x02FF8000 the top byte 02 is ignored and 00, 80, FF remain.
    const Case cases[] = {
        { clBlack, QColor(0, 0, 0) }, { rgbColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56) },
        { 0x00E0D0C8, QColor(0xC8, 0xD0, 0xE0) }, { clBtnFace, QColor(212, 208, 200) },
        { clWindow, QColor(255, 255, 255) }, { clHighlight, QColor(10, 36, 106) }, { clInfoBk, QColor(255, 255, 225) },
        { clNone, QColor(0, 0, 0, 0) },
        { 0x02FF8000, QColor(0x00, 0x80, 0xFF) }, // a palette-relative RGB value paints as its RGB part
    };
    for (const Case &c : cases) {
        const QColor converted = colorToQColor(c.color);
        EXPECT_EQ(converted.rgba(), c.expected.rgba()) << std::hex << c.color;
    }
    // Checked apart from the table because an invalid QColor has the same rgba() as opaque black;
    // only isValid() tells clDefault from clBlack.
    EXPECT_FALSE(colorToQColor(clDefault).isValid());
}

TEST(TColor, ConvertsFromQtColours)
{
    EXPECT_EQ(qColorToColor(QColor(0x12, 0x34, 0x56)), 0x563412);
    EXPECT_EQ(qColorToColor(QColor(0x12, 0x34, 0x56, 128)), 0x563412) << "alpha is dropped";
    // TColor has no alpha channel, so an invalid colour and a fully transparent one both become
    // clNone, while the half-transparent colour above keeps its RGB part.
    EXPECT_EQ(qColorToColor(QColor()), clNone);
    EXPECT_EQ(qColorToColor(QColor(Qt::transparent)), clNone);
    EXPECT_EQ(qRgbToColor(qRgb(255, 0, 0)), clRed);
    EXPECT_EQ(colorToQRgb(clBlue), qRgb(0, 0, 255));
    EXPECT_EQ(colorToQRgb(clNone), 0u);
}

TEST(TColor, ColorToRgbResolvesOnlySystemColours)
{
    EXPECT_EQ(colorToRgb(clBtnFace), rgbColor(212, 208, 200));
    EXPECT_EQ(colorToRgb(clBtnShadow), rgbColor(128, 128, 128));
    EXPECT_EQ(colorToRgb(clRed), clRed);
    // clNone and clDefault come back unchanged although they are not RGB values, so a caller has
    // to handle them before splitting the result into channels.
    EXPECT_EQ(colorToRgb(clNone), clNone);
    EXPECT_EQ(colorToRgb(clDefault), clDefault);
    EXPECT_EQ(colorRed(colorToRgb(clBtnFace)), 212);
    EXPECT_EQ(colorGreen(colorToRgb(clBtnFace)), 208);
    EXPECT_EQ(colorBlue(colorToRgb(clBtnFace)), 200);
}

TEST(TColor, InstalledResolverAnswersForSystemColours)
{
    SystemColorResolverGuard guard;
    std::vector<int> asked;
    setSystemColorResolver([&asked](int index) {
        asked.push_back(index);
        // The alpha of 40 is there to be discarded: the lookup of clBtnFace below must still be
        // opaque. Other indexes fall through to the classic table.
        return index == ColorBtnFace ? QColor(0xC8, 0xD0, 0xE0, 40) : classicSystemColor(index);
    });
    EXPECT_EQ(colorToRgb(clBtnFace), 0xE0D0C8);
    EXPECT_EQ(colorToQColor(clBtnFace).alpha(), 255) << "system colours are opaque";
    EXPECT_EQ(colorToRgb(clWindowText), clBlack);
    EXPECT_EQ(colorToRgb(clRed), clRed);
    // Four lookups leave three entries. clBtnFace appears twice, so its answer is asked for anew
    // each time, and clRed is absent because a plain colour needs no resolver.
    EXPECT_EQ(asked, (std::vector<int> { ColorBtnFace, ColorBtnFace, ColorWindowText }));

    setSystemColorResolver({});
    EXPECT_EQ(colorToRgb(clBtnFace), rgbColor(212, 208, 200)) << "an empty resolver restores the classic scheme";
}

TEST(TColor, ReferencesPastTheTableResolveToBlackWithoutAskingTheResolver)
{
    SystemColorResolverGuard guard;
    bool asked = false;
    // White differs from the expected black, so a call to this resolver would show in the result
    // as well as in the flag.
    setSystemColorResolver([&asked](int) {
        asked = true;
        return QColor(Qt::white);
    });
    EXPECT_EQ(colorToRgb(static_cast<TColor>(0x800000FFu)), clBlack);
    EXPECT_FALSE(asked);
    // The classic table can also be called directly with any int, so an index below its start must
    // give black too.
    EXPECT_EQ(classicSystemColor(-1), QColor(Qt::black));
}

TEST(TColor32, ChannelsAndConversions)
{
    // Alpha is the last argument but lands in the top byte: FF, 80, 10 with alpha 40 packs to
    // 0x40FF8010.
    const TColor32 orange = color32(0xFF, 0x80, 0x10, 0x40);
    EXPECT_EQ(orange, 0x40FF8010u);
    EXPECT_EQ(alphaComponent(orange), 0x40);
    EXPECT_EQ(redComponent(orange), 0xFF);
    EXPECT_EQ(greenComponent(orange), 0x80);
    EXPECT_EQ(blueComponent(orange), 0x10);
    EXPECT_EQ(withAlpha(orange, 0xFF), 0xFFFF8010u);
    EXPECT_EQ(clBlack32, 0xFF000000u);

    EXPECT_EQ(colorToColor32(clRed), 0xFFFF0000u) << "red is lowest in TColor, in the third byte in TColor32";
    // Without a fourth argument color32 is opaque, which matches the alpha a system colour
    // receives.
    EXPECT_EQ(colorToColor32(clBtnFace), color32(212, 208, 200));
    EXPECT_EQ(colorToColor32(clNone), clTransparent32);
    EXPECT_EQ(color32ToColor(0x80FF8010u), rgbColor(0xFF, 0x80, 0x10));

    EXPECT_EQ(color32ToQColor(orange), QColor(0xFF, 0x80, 0x10, 0x40));
    EXPECT_EQ(qColorToColor32(QColor(0xFF, 0x80, 0x10, 0x40)), orange);
    EXPECT_EQ(qColorToColor32(QColor()), clTransparent32);
}
