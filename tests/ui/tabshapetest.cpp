// The tab shape painter: one rounded corner, the outline over the fill, and the gradient strip of shapes 1 and 2.
#include "ui/tabshape.h"
#include "pixelsampling.h"
#include "ui/drawroutines.h"

#include <gtest/gtest.h>

namespace {

// Background, fill and border differ clearly, so a sample tells which of them painted the pixel.
const QColor Background(40, 120, 40);
const TColor Fill = rgbColor(230, 220, 200);
const TColor Border = rgbColor(60, 50, 40);

QColor q(TColor c)
{
    return colorToQColor(c);
}

// A 60 x 20 tab at (10, 5) on a green picture.
struct TabShapePainting : ::testing::Test
{
    // Each test starts from a fresh picture filled with the background.
    QImage image = canvas(QSize(80, 30), Background);
    // The offset from the origin shows up a painter that ignores the rectangle's position.
    const QRect tab = QRect(10, 5, 60, 20);
    // Converts tab coordinates to picture coordinates: the upper right corner at(59, 0) is pixel
    // (69, 5).
    QPoint at(int x, int y) const { return tab.topLeft() + QPoint(x, y); }
};

} // namespace

TEST_F(TabShapePainting, ShapeTwoRoundsTheUpperRightCornerAndStripsTheBottom)
{
    DrawTabShape(image, tab, Fill, tsRoundedUpperRight, Border);
    const QColor fill = q(Fill), darker = shiftChannels(q(Fill), TabStripShift);
    // The strip runs from the plain fill in row 13 to the darker shade in row 19, where it covers
    // the bottom outline. The right border in column 59 stays visible.
    expectSamples(image,
        { { "outside the rounded corner", at(59, 0), Background }, { "corner edge", at(58, 1), Background },
            { "fill", at(30, 8), fill }, { "top border", at(20, 0), q(Border) }, { "left border", at(0, 6), q(Border) },
            { "right border", at(59, 12), q(Border) }, { "strip top row", at(1, 13), fill },
            { "strip bottom row", at(30, 19), darker }, { "strip ends before the right border", at(59, 19), q(Border) },
            { "outside the tab", tab.topLeft() + QPoint(-1, 10), Background } });
}

TEST_F(TabShapePainting, ShapeThreeHasShapeTwosOutlineWithoutTheStrip)
{
    // Copied before anything is drawn, so both shapes start from the same background.
    QImage two = image.copy();
    DrawTabShape(two, tab, Fill, tsRoundedUpperRight, Border);
    DrawTabShape(image, tab, Fill, tsRoundedUpperRightPlain, Border);
    // Both points lie in the rows that shape two's strip covers. Row 19 shows the outline here
    // because no strip is painted over it.
    expectSamples(
        image, { { "no strip", at(30, 19), q(Border) }, { "no strip above the border", at(30, 17), q(Fill) } });
    // Above the strip both shapes are the same, pixel for pixel.
    EXPECT_EQ(image.copy(QRect(tab.x(), tab.y(), tab.width(), 12)), two.copy(QRect(tab.x(), tab.y(), tab.width(), 12)));
}

TEST_F(TabShapePainting, ShapeOneRoundsTheLowerRightCornerAndStripsTheLeft)
{
    DrawTabShape(image, tab, Fill, tsRoundedLowerRight, Border);
    const QColor darker = shiftChannels(q(Fill), TabStripShift);
    // The strip runs sideways here, from the darker shade at column 1 to the plain fill at column
    // 6, and the upper right corner keeps its border pixel.
    expectSamples(image,
        { { "outside the rounded corner", at(59, 19), Background },
            { "upper-right corner is square", at(59, 0), q(Border) }, { "strip left column", at(1, 10), darker },
            { "strip right column", at(6, 10), q(Fill) }, { "fill", at(30, 10), q(Fill) } });
}

TEST_F(TabShapePainting, OtherShapesAndNullPicturesDrawNothing)
{
    // The copy is a snapshot: drawing into the image afterwards leaves it unchanged.
    const QImage before = image.copy();
    // 4 and 0 are the values next to the three shapes on either side.
    DrawTabShape(image, tab, Fill, 4, Border);
    DrawTabShape(image, tab, Fill, 0, Border);
    EXPECT_EQ(image, before);
    // A null picture has no pixels to paint on. The call must return and leave it null.
    QImage none;
    DrawTabShape(none, tab, Fill, tsRoundedUpperRight, Border);
    EXPECT_TRUE(none.isNull());
}
