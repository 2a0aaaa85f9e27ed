// The range bar's painting in its two styles: arrows, track and handle sampled against the colours the
// theme assigns them.
#include "mouseevents.h"
#include "pixelsampling.h"
#include "ui/drawroutines.h"
#include "ui/rangebar.h"
#include "ui/themecolors.h"

namespace {

// Sample expectations are compared as QColor, so each TColor entry goes through this one
// conversion.
QColor entry(TColor c)
{
    return colorToQColor(c);
}

// A theme-following horizontal 100 x 16 bar without a frame over Range 1000, Window 100, at Position 0.
struct RangeBarPainting : ::testing::Test
{
    TRangeBar bar;

    // Dropping the frame before resizing leaves all 100 x 16 pixels to the arrows, track and
    // handle, so the sample points need no frame offset.
    void SetUp() override
    {
        bar.setBorderStyle(RangeBarBorder::None);
        bar.resize(100, 16);
        bar.setRange(1000);
        bar.setWindow(100);
        ThemeRangeBar(bar);
    }
    // The theme colour is shared state that outlives a test. Putting clBtnFace back matters to the
    // classic-style tests, which set no colour themselves and expect the plain system scheme.
    void TearDown() override { SetThemeColor(clBtnFace); }

    QImage picture() { return bar.grab().toImage(); }
};

} // namespace

TEST_F(RangeBarPainting, FlatStyleUnderATint)
{
    // The tint comes after SetUp() has themed the bar, and the bar is not themed again here, so
    // this also checks that the bar follows a later change of the theme.
    SetThemeColor(rgbColor(170, 150, 120));
    const QImage image = picture();
    ASSERT_EQ(bar.Style(), rbsMac);
    const QColor face = entry(ThemeColors.BtnFace);
    const QColor hilite = entry(ThemeColors.BtnHighlight);
    const QColor shadow = entry(ThemeColors.BtnShadow);
    const QColor faceShade = entry(ThemeColors.BtnFaceShade);
    // Buttons are 15 pixels long in this style; the 17-pixel handle starts after the first one.
    expectSamples(image,
        { { "arrow button frame, top", QPoint(7, 0), shadow }, { "arrow button frame, end", QPoint(0, 8), shadow },
            { "arrow button bevel", QPoint(1, 8), hilite }, { "arrow button gradient, top", QPoint(4, 2), hilite },
            { "arrow button gradient, bottom", QPoint(4, 13), faceShade }, { "arrow glyph", QPoint(7, 7), shadow },
            { "next arrow glyph", QPoint(92, 7), shadow } });
    // Column 50 is bare track: the handle ends at column 31 and the next arrow's button starts at
    // 85. On the checkerboard a cell with an even x + y, such as 50 + 4, takes the highlight, and
    // an odd one, such as 51 + 4, the face.
    expectSamples(image,
        { { "track frame, top", QPoint(50, 0), shadow }, { "track frame, bottom", QPoint(50, 15), shadow },
            { "track inner line", QPoint(50, 1), BlendColors(shadow, BlendColors(hilite, face, 127), 32) },
            { "track checkerboard, even", QPoint(50, 4), hilite },
            { "track checkerboard, odd", QPoint(51, 4), face } });
    // The handle covers columns 15 to 31, so column 23 is its middle. Columns 21 and 22 are the
    // two sides of one grip ridge.
    expectSamples(image,
        { { "handle outline", QPoint(23, 0), shadow }, { "handle bevel, top", QPoint(23, 1), shiftChannels(face, 24) },
            { "handle bevel, bottom", QPoint(23, 14), BlendColors(shadow, face, 96) },
            { "handle gradient, top", QPoint(20, 2), hilite }, { "handle gradient, bottom", QPoint(20, 13), faceShade },
            { "grip ridge, light side", QPoint(21, 5), shiftChannels(face, 24) },
            { "grip ridge, dark side", QPoint(22, 5), shiftChannels(face, -24) } });
}

TEST_F(RangeBarPainting, EveryPixelIsPaintedInBothStyles)
{
    // The tint gives the flat style and clBtnFace the classic one, so the loop covers both
    // painting paths.
    for (TColor base : { rgbColor(170, 150, 120), clBtnFace }) {
        SetThemeColor(base);
        ThemeRangeBar(bar);
        QImage image(bar.size(), QImage::Format_ARGB32);
        // Magenta marks pixels that nothing has painted, which works as long as no colour of the
        // bar is magenta itself.
        image.fill(Qt::magenta);
        // The bar renders into the prepared image because picture() would create its own, without
        // the marker colour.
        bar.render(&image);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ASSERT_NE(QColor(image.pixel(x, y)), QColor(Qt::magenta)) << x << "," << y;
        }
    }
}

TEST_F(RangeBarPainting, ClassicStyleInThePlainSystemColours)
{
    // No tint is set here: the base colour clBtnFace is what selects the classic style.
    const QImage image = picture();
    ASSERT_EQ(bar.Style(), rbsDefault);
    const QColor light = entry(cl3DLight);
    const QColor highlight = entry(clBtnHighlight);
    const QColor shadow = entry(clBtnShadow);
    const QColor darkShadow = entry(cl3DDkShadow);
    const QColor face = entry(clBtnFace);
    // Buttons are one pixel longer than in the flat style: the dark edge is at column 15 and the
    // handle starts at 16.
    expectSamples(image,
        { { "arrow button outer edge", QPoint(0, 8), light }, { "arrow button inner edge", QPoint(1, 8), highlight },
            { "arrow button dark edge", QPoint(15, 8), darkShadow },
            { "arrow button shadow edge", QPoint(14, 8), shadow }, { "arrow button face", QPoint(3, 12), face },
            { "arrow glyph", QPoint(7, 7), entry(clBtnText) } });
    expectSamples(image,
        { { "track checkerboard, even", QPoint(50, 4), highlight },
            { "track checkerboard, odd", QPoint(51, 4), face } });
    // The handle is 17 pixels from 16 to 33.
    expectSamples(image,
        { { "handle outer edge", QPoint(24, 0), light }, { "handle inner edge", QPoint(24, 1), highlight },
            { "handle dark edge", QPoint(24, 15), darkShadow }, { "handle shadow edge", QPoint(24, 14), shadow },
            { "handle face", QPoint(24, 8), face } });
}

TEST_F(RangeBarPainting, ClassicPressedTrackIsSolidAndDisabledArrowsAreEngraved)
{
    // Position 100 of 900 moves the handle by 100 * 51 / 900, rounded to 6, from 16 to 22. The
    // press at 60 is therefore still on the track beyond it.
    pressAt(bar, QPoint(60, 8)); // pages once: the handle moves to 22 .. 39
    // The picture has to be taken before the release. At rest (70, 8) would be an even
    // checkerboard cell in the highlight colour.
    EXPECT_TRUE(pixelIs(picture(), QPoint(70, 8), entry(clWindowFrame))) << "pressed track";
    releaseAt(bar, QPoint(60, 8));
    // A range smaller than the window of 100 leaves nothing to scroll, which disables the arrows.
    // The sample is the glyph pixel that an enabled arrow paints in clBtnText.
    bar.setRange(0);
    EXPECT_TRUE(pixelIs(picture(), QPoint(7, 7), entry(clBtnShadow))) << "engraved arrow of a bar that cannot scroll";
}

TEST_F(RangeBarPainting, FrameIsASunkenOnePixelEdge)
{
    bar.setBorderStyle(RangeBarBorder::Single);
    // Two pixels more each way keep the inside at 100 x 16, so the arrow's outer edge moves from
    // (0, 8) to (1, 9).
    bar.resize(102, 18);
    const QImage image = picture();
    expectSamples(image,
        { { "frame top", QPoint(50, 0), entry(clBtnShadow) }, { "frame bottom", QPoint(50, 17), entry(clBtnHighlight) },
            { "arrow button inside the frame", QPoint(1, 9), entry(cl3DLight) } });
}
