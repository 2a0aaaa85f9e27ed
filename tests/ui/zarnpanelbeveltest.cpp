// The panel and the bevel paint themselves: bevels, border, background and caption of the panel, the lines of
// each bevel shape, all in the colours of the theme or of the panel.
#include "pixelsampling.h"
#include "ui/themecolors.h"
#include "ui/zarnbevel.h"
#include "ui/zarnpanel.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

QColor q(TColor c)
{
    return colorToQColor(c);
}

// Expected shades come from the same channel shift and the panel's own constants, so changing a
// constant moves the expectation with it.
QColor shifted(TColor c, int amount)
{
    return q(ShiftColorChannels(c, amount));
}

// QWidget::grab renders the widget into a pixmap without needing it on screen.
QImage grab(QWidget &w)
{
    return w.grab().toImage();
}

// The theme colour is global, so each test sets it before its body and restores it afterwards,
// even when an expectation fails. The two aliases below share this fixture but give the panel and
// bevel tests separate suite names.
struct ThemedPainting : ::testing::Test
{
    void SetUp() override { SetThemeColor(rgbColor(200, 190, 170)); }
    void TearDown() override { SetThemeColor(clBtnFace); }
};

using PanelPainting = ThemedPainting;
using BevelPainting = ThemedPainting;

// Differs from the theme colour set by the fixture, so a sample shows which of the two was
// painted.
const TColor PanelColor = rgbColor(120, 140, 160);

} // namespace

TEST_F(PanelPainting, ARaisedOuterBevelIsALightAndDarkFrameAroundTheColour)
{
    TzarnPanel panel;
    panel.resize(60, 40);
    panel.setColor(PanelColor);
    // The width reserves three pixels, but just the outermost one carries the light or dark line.
    // The samples at x = 1 and at (2, 2) check that the other two keep the panel's colour.
    panel.setBevelWidth(3);
    const QImage image = grab(panel);
    expectSamples(image,
        { { "light upper-left line", { 0, 20 }, shifted(PanelColor, TzarnPanel::LightShift) },
            { "light top line", { 30, 0 }, shifted(PanelColor, TzarnPanel::LightShift) },
            { "dark right line", { 59, 20 }, shifted(PanelColor, TzarnPanel::DarkShift) },
            { "dark bottom line", { 30, 39 }, shifted(PanelColor, TzarnPanel::DarkShift) },
            { "between frame and inner area", { 1, 20 }, q(PanelColor) },
            { "between frame and inner area", { 2, 2 }, q(PanelColor) }, { "inner area", { 30, 20 }, q(PanelColor) } });
}

TEST_F(PanelPainting, LoweredInnerBevelAndSingleBorder)
{
    TzarnPanel panel;
    panel.resize(60, 40);
    panel.setColor(PanelColor);
    // With the outer bevel off, the inner bevel starts directly inside the border.
    panel.setBevelOuter(TPanelBevel::bvNone);
    panel.setBevelInner(TPanelBevel::bvLowered);
    panel.setBorderStyle(TPanelBorder::bsSingle);
    // The border takes two pixels on each side, a line and a ring in the panel's colour, leaving
    // 60 - 4 = 56 by 40 - 4 = 36. The inner bevel therefore begins at column 2 and ends at column
    // 57.
    EXPECT_EQ(panel.clientRect(), QRect(2, 2, 56, 36));
    const QImage image = grab(panel);
    expectSamples(image,
        { { "border upper-left", { 0, 20 }, shifted(PanelColor, TzarnPanel::DarkShift) },
            { "border lower-right", { 59, 20 }, shifted(PanelColor, TzarnPanel::BorderLightShift) },
            { "ring inside the border", { 1, 20 }, q(PanelColor) },
            { "inner bevel dark upper-left", { 2, 20 }, shifted(PanelColor, TzarnPanel::DarkShift) },
            { "inner bevel light lower-right", { 57, 20 }, shifted(PanelColor, TzarnPanel::LightShift) },
            { "inside", { 30, 20 }, q(PanelColor) } });
}

TEST_F(PanelPainting, TakesItsParentsColourUntilGivenOne)
{
    TzarnPanel outer;
    outer.resize(80, 60);
    outer.setColor(PanelColor);
    // Owned by the outer panel, which deletes it. No colour is set on it yet, so it reports its
    // parent's.
    auto *inner = new TzarnPanel(&outer);
    inner->setGeometry(10, 10, 40, 30);
    inner->setBevelOuter(TPanelBevel::bvNone);
    EXPECT_TRUE(inner->ParentColor());
    EXPECT_EQ(inner->Color(), PanelColor);
    // A pointer to a member of the theme table names a role, not a fixed colour. Color() looks the
    // role up at each call, so the SetThemeColor below changes the result without another
    // setColor.
    inner->setColor(&ThemeColorTable::BtnFace);
    EXPECT_EQ(inner->Color(), ThemeColors.BtnFace);
    SetThemeColor(rgbColor(90, 60, 60));
    EXPECT_EQ(inner->Color(), rgbColor(90, 60, 60)) << "a theme role is read when it is needed";
    // The inner panel covers 10 to 49 across and 10 to 39 down in the outer one, so (30, 25) is
    // well inside it.
    EXPECT_TRUE(pixelIs(grab(outer), { 30, 25 }, QColor(90, 60, 60)));
    // Drops the panel's own colour, role included, and goes back to following the parent.
    inner->setParentColor();
    EXPECT_EQ(inner->Color(), PanelColor);
}

TEST_F(PanelPainting, ADisabledCaptionIsEmbossedInSystemColoursUnderATint)
{
    TzarnPanel panel;
    panel.resize(120, 40);
    panel.setColor(PanelColor);
    panel.setBevelOuter(TPanelBevel::bvNone);
    // Just pixels of the exact colour are counted below. Smoothed glyph edges are blends that
    // match neither colour, so large, bold, upright strokes are what gives solid pixels to find.
    QFont font = panel.font();
    font.setPixelSize(20);
    font.setBold(true);
    panel.setFont(font);
    panel.setCaption(QStringLiteral("IIII"));
    panel.setEnabled(false);
    const QImage image = grab(panel);
    int highlight = 0, gray = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A comparison adds 0 or 1. The totals depend on the font in use, so the checks ask
            // for more than ten pixels and not for an exact number.
            highlight += c == q(clBtnHighlight);
            gray += c == q(clGrayText);
        }
    }
    EXPECT_GT(highlight, 10) << "the caption's light copy one pixel down and right";
    EXPECT_GT(gray, 10) << "the caption itself in the system's grey text";
}

TEST_F(BevelPainting, EachShapeDrawsItsLinesInShadowAndHighlight)
{
    const QColor shadow = q(ThemeColors.BtnShadow), hilite = q(ThemeColors.BtnHighlight);
    // A green that none of the bevel's lines use; wherever it shows, the bevel has painted
    // nothing.
    const QColor under(10, 200, 10);
    struct Case
    {
        TBevelShape shape;
        std::vector<PixelSample> samples;
    };
    // The bevel is 50 by 40, so its last column is 49 and its last row 39. Single lines are two
    // pixels thick, shadow first and highlight after it: the bottom line fills rows 38 and 39, the
    // right line columns 48 and 49. The frame is two nested boxes, the inner one with the colours
    // exchanged.
    const Case cases[] = {
        { TBevelShape::bsBox,
            { { "box top", { 20, 0 }, shadow }, { "box left", { 0, 20 }, shadow }, { "box right", { 49, 20 }, hilite },
                { "box bottom", { 20, 39 }, hilite }, { "box inside", { 20, 20 }, under } } },
        { TBevelShape::bsFrame,
            { { "frame outer top", { 20, 0 }, shadow }, { "frame inner top", { 20, 1 }, hilite },
                { "frame outer right", { 49, 20 }, hilite }, { "frame inner right", { 48, 20 }, shadow },
                { "frame inside", { 20, 20 }, under } } },
        { TBevelShape::bsTopLine, { { "top line", { 20, 0 }, shadow }, { "under it", { 20, 1 }, hilite } } },
        { TBevelShape::bsBottomLine, { { "bottom line", { 20, 38 }, shadow }, { "under it", { 20, 39 }, hilite } } },
        { TBevelShape::bsLeftLine, { { "left line", { 0, 20 }, shadow }, { "beside it", { 1, 20 }, hilite } } },
        { TBevelShape::bsRightLine, { { "right line", { 48, 20 }, shadow }, { "beside it", { 49, 20 }, hilite } } },
        { TBevelShape::bsSpacer, { { "spacer draws nothing", { 0, 0 }, under } } },
    };
    for (const Case &c : cases) {
        // A fresh host for each shape keeps one drawing from showing in the next; it also owns the
        // bevel and deletes it at the end of the pass.
        QWidget host;
        host.resize(50, 40);
        host.setAutoFillBackground(true);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, under);
        host.setPalette(palette);
        auto *bevel = new TzarnBevel(&host);
        bevel->setGeometry(0, 0, 50, 40);
        bevel->setShape(c.shape);
        // The host is grabbed, not the bevel, so that its green background shows through the
        // places left unpainted.
        const QImage image = grab(host);
        for (const PixelSample &s : c.samples)
            EXPECT_TRUE(pixelIs(image, s.point, s.expected)) << s.part;
    }
}

TEST_F(BevelPainting, ARaisedBevelSwapsTheColours)
{
    TzarnBevel bevel;
    bevel.resize(50, 40);
    // The shape stays at its default, which draws both an upper and a lower line. Raised puts the
    // highlight on top and the shadow below, the reverse of the box above.
    bevel.setStyle(TBevelStyle::bsRaised);
    const QImage image = grab(bevel);
    expectSamples(image,
        { { "top", { 20, 0 }, q(ThemeColors.BtnHighlight) }, { "bottom", { 20, 39 }, q(ThemeColors.BtnShadow) } });
}
