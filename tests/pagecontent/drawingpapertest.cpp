// Paper sizes, orientation and the conversion of a drawing between units.
#include "drawingtesthelpers.h"

#include "pagecontent/drawing/drawingunits.h"
#include "pagecontent/drawing/rect.h"
#include "pagecontent/drawing/textblock.h"

using namespace drawing;
using drawingtest::DrawingTest;

TEST(PaperOptions, NewPaperIsA4PortraitInInches)
{
    PaperOptions paper;
    EXPECT_EQ(paper.kind(), A4);
    EXPECT_EQ(paper.orientation(), Portrait);
    EXPECT_DOUBLE_EQ(paper.width(), 8.27);
    EXPECT_DOUBLE_EQ(paper.height(), 11.69);
}

TEST(PaperOptions, KindTakesItsPresetTurnedForLandscape)
{
    PaperOptions paper;
    // The orientation is set first, so setKind has to apply it to each new preset: A3 is 11.69 by
    // 16.54 upright and comes out as 16.54 by 11.69.
    paper.setOrientation(Landscape);
    paper.setKind(A3);
    EXPECT_DOUBLE_EQ(paper.width(), 16.54);
    EXPECT_DOUBLE_EQ(paper.height(), 11.69);
    paper.setKind(Custom);
    EXPECT_DOUBLE_EQ(paper.width(), 6);
    EXPECT_DOUBLE_EQ(paper.height(), 5);
}

// Turning the paper swaps width and height. Without a check for the current orientation, the
// second Landscape call would swap them back to portrait.
TEST(PaperOptions, SettingTheOrientationThePaperHasChangesNothing)
{
    PaperOptions paper;
    paper.setOrientation(Portrait);
    paper.setOrientation(Portrait);
    EXPECT_DOUBLE_EQ(paper.width(), 8.27);
    paper.setOrientation(Landscape);
    paper.setOrientation(Landscape);
    EXPECT_DOUBLE_EQ(paper.width(), 11.69);
    EXPECT_DOUBLE_EQ(paper.height(), 8.27);
}

TEST(DrawingUnits, ConversionFactorsFollowTheScreenResolution)
{
    EXPECT_FLOAT_EQ(DrawingUnits::convert(Inch, Pixel, 1), 96);
    EXPECT_FLOAT_EQ(DrawingUnits::convert(Inch, Millimeter, 1), 25.4f);
    EXPECT_FLOAT_EQ(DrawingUnits::convert(Inch, Pt, 1), 72);
    EXPECT_FLOAT_EQ(DrawingUnits::convert(Millimeter, Centimeter, 7.5), 7.5);
}

TEST_F(DrawingTest, SwitchingUnitsConvertsLengthsButNotAnglesOrFontSizes)
{
    Rect *rect = add<Rect>(1, 2, 3, 4);
    rect->setAngle(30);
    rect->stroke().width = 0.1;
    auto *text = dynamic_cast<TextBlock *>(rect->child(0));
    text->setFontSize(12);
    // The starting values are read before the switch because setUnitType rewrites the lengths in
    // place, throughout the tree and in the paper.
    const QPointF point = rect->points().at(4)->position();
    const double left = rect->left(), paperWidth = document.paper().width();

    document.setUnitType(Millimeter);
    EXPECT_NEAR(rect->left(), left * 25.4, 1e-4);
    EXPECT_NEAR(rect->width(), 3 * 25.4, 1e-4);
    // 0.1 inch times 25.4. Stroke widths are lengths and scale along, while the angle and the font
    // size below must keep their numbers.
    EXPECT_NEAR(rect->stroke().width, 2.54, 1e-5);
    EXPECT_NEAR(rect->points().at(4)->x, point.x() * 25.4, 1e-4);
    EXPECT_NEAR(document.paper().width(), paperWidth * 25.4, 1e-4);
    EXPECT_EQ(rect->angle(), 30);
    EXPECT_EQ(text->fontSize(), 12);

    const double millimetres = rect->width();
    document.setUnitType(Centimeter);
    EXPECT_EQ(rect->width(), millimetres);

    // Going back to inches has to restore the first values; the tolerance leaves room for rounding
    // in the conversions.
    document.setUnitType(Inch);
    EXPECT_NEAR(rect->left(), left, 1e-5);
    EXPECT_NEAR(rect->points().at(4)->y, point.y(), 1e-5);
}

TEST_F(DrawingTest, PixelUnitsAreNinetySixPerInch)
{
    Rect *rect = add<Rect>(1, 1, 2, 2);
    document.setUnitType(Pixel);
    EXPECT_FLOAT_EQ(rect->left(), 96);
    EXPECT_FLOAT_EQ(rect->width(), 192);
}

TEST_F(DrawingTest, PaperKindOnAMillimetreDocumentIsConvertedFromInches)
{
    document.setUnitType(Millimeter);
    // Presets are kept in inches, so the width has to be converted after the kind is set: 11.69
    // inches become about 296.93 millimetres. The document's unit must come out of this unchanged.
    document.setPaperKind(A3);
    EXPECT_EQ(document.unitType(), Millimeter);
    EXPECT_NEAR(document.paper().width(), 11.69 * 25.4, 1e-3);
}
