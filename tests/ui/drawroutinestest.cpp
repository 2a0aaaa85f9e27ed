// The pixel-exact drawing routines: frames, bevels, sides, checkerboard, gradient, chamfer and arrow glyphs.
#include "ui/drawroutines.h"
#include "pixelsampling.h"
#include "ui/themecolors.h"
#include "ui/themeddrawing.h"

#include <QPainter>

namespace {
// Three clearly different colours, so that a sample tells which of the two drawing colours reached
// a pixel, or that none did.
const QColor background(Qt::white);
const QColor upperLeft(10, 20, 30);
const QColor lowerRight(200, 100, 50);
} // namespace

TEST(DrawRoutines, Frame3DLinesPutsTheUpperLeftColourOnTopAndLeftAndTheOtherOnRightAndBottom)
{
    QImage image = canvas(QSize(12, 12), background);
    QPainter painter(&image);
    // The rectangle covers pixels 1 to 10 of a 12-pixel canvas, leaving a free ring at 0 and 11
    // that shows any overrun. The two corners where the colours meet, top right and bottom left,
    // belong to the lower-right colour.
    Frame3DLines(painter, QRect(1, 1, 10, 10), upperLeft, lowerRight);
    painter.end();
    expectSamples(image,
        { { "top-left corner", QPoint(1, 1), upperLeft }, { "top row", QPoint(6, 1), upperLeft },
            { "left column", QPoint(1, 6), upperLeft }, { "top-right corner", QPoint(10, 1), lowerRight },
            { "right column", QPoint(10, 6), lowerRight }, { "bottom-left corner", QPoint(1, 10), lowerRight },
            { "bottom row", QPoint(6, 10), lowerRight }, { "inside", QPoint(5, 5), background },
            { "outside", QPoint(11, 11), background }, { "outside left", QPoint(0, 5), background } });
}

TEST(DrawRoutines, SunkenFrameIsThemeShadowAndHighlightAroundAFaceRing)
{
    // ThemeColors is shared by the whole program, so the tint set here has to be taken back at the
    // end or later tests would sample against it.
    SetThemeColor(rgbColor(170, 150, 120));
    QImage image = canvas(QSize(10, 10), background);
    QPainter painter(&image);
    DrawSunkenFrame(painter, QRect(0, 0, 10, 10));
    painter.end();
    const QColor face = colorToQColor(ThemeColors.BtnFace);
    expectSamples(image,
        { { "outer top", QPoint(4, 0), colorToQColor(ThemeColors.BtnShadow) },
            { "outer left", QPoint(0, 4), colorToQColor(ThemeColors.BtnShadow) },
            { "outer bottom", QPoint(4, 9), colorToQColor(ThemeColors.BtnHighlight) },
            { "outer right", QPoint(9, 4), colorToQColor(ThemeColors.BtnHighlight) },
            { "inner top", QPoint(4, 1), face }, { "inner right", QPoint(8, 4), face },
            { "inside", QPoint(4, 4), background } });
    SetThemeColor(clBtnFace);
}

TEST(DrawRoutines, DrawRectSidesTakesEachDrawnSideOffTheRectangle)
{
    QImage image = canvas(QSize(10, 10), background);
    QPainter painter(&image);
    QRect rect(0, 0, 10, 10);
    // The rectangle is changed by the call. Top and left move its origin to (1, 1); the width
    // loses 1 for the left side and the height loses 2 for top and bottom, which leaves 9 by 8.
    // The right side isn't drawn, so column 9 stays inside.
    DrawRectSides(painter, rect, SideTop | SideBottom | SideLeft, upperLeft);
    painter.end();
    EXPECT_EQ(rect, QRect(1, 1, 9, 8));
    expectSamples(image,
        { { "top", QPoint(9, 0), upperLeft }, { "bottom", QPoint(9, 9), upperLeft },
            { "left", QPoint(0, 5), upperLeft }, { "open right side", QPoint(9, 5), background } });
}

TEST(DrawRoutines, CheckerboardAlternatesPixelsAndEqualColoursFillSolid)
{
    QImage image = canvas(QSize(6, 6), background);
    QPainter painter(&image);
    // Cells whose x + y is even take the first colour: (2, 2) adds up to 4, while (3, 2) and (2,
    // 3) add up to 5. The rectangle ends at pixel 4, so (5, 5) lies just outside.
    FillCheckered(painter, QRect(1, 1, 4, 4), upperLeft, lowerRight);
    painter.end();
    expectSamples(image,
        { { "even cell", QPoint(2, 2), upperLeft }, { "odd cell", QPoint(3, 2), lowerRight },
            { "odd cell below", QPoint(2, 3), lowerRight }, { "outside", QPoint(5, 5), background } });
}

TEST(DrawRoutines, GradientRunsFromTheFirstColourToTheSecond)
{
    QImage image = canvas(QSize(4, 11), background);
    QPainter painter(&image);
    // Eleven rows make ten steps, so row 5 is exactly half way: (0 + 100) / 2 = 50 for red, 100
    // for green and (200 + 0) / 2 = 100 for blue. Both end rows carry the pure colours.
    FillGradient(painter, QRect(0, 0, 4, 11), QColor(0, 100, 200), QColor(100, 100, 0), GradientDirection::Vertical);
    painter.end();
    expectSamples(image,
        { { "top row", QPoint(2, 0), QColor(0, 100, 200) }, { "middle row", QPoint(2, 5), QColor(50, 100, 100) },
            { "bottom row", QPoint(2, 10), QColor(100, 100, 0) } });
}

TEST(DrawRoutines, ChamferCutsTheCorners)
{
    QImage image = canvas(QSize(10, 10), background);
    QPainter painter(&image);
    // With a cut of 2 by 2 the top edge starts at x = 2 and the left edge at y = 2. The diagonal
    // between them passes through (1, 1) and leaves (0, 0) untouched.
    DrawChamfer(painter, QRect(0, 0, 10, 10), 2, 2, upperLeft);
    painter.end();
    expectSamples(image,
        { { "cut corner", QPoint(0, 0), background }, { "top edge", QPoint(2, 0), upperLeft },
            { "diagonal", QPoint(1, 1), upperLeft }, { "right edge", QPoint(9, 5), upperLeft },
            { "bottom edge", QPoint(5, 9), upperLeft }, { "inside", QPoint(5, 5), background } });
}

TEST(DrawRoutines, ArrowGlyphIsATriangleCentredInTheRectangle)
{
    // In an 8 x 8 rectangle: centre (3, 3), size 1; the down arrow's corners are (4,3), (3,4), (2,3).
    QImage image = canvas(QSize(8, 8), background);
    QPainter painter(&image);
    // Direction 3 is down. The samples take each corner of the triangle and the pixel next to it,
    // so a glyph one pixel too large or out of place fails.
    DrawArrowGlyph(painter, QRect(0, 0, 8, 8), 3, upperLeft);
    painter.end();
    expectSamples(image,
        { { "left corner", QPoint(2, 3), upperLeft }, { "right corner", QPoint(4, 3), upperLeft },
            { "apex", QPoint(3, 4), upperLeft }, { "above", QPoint(3, 2), background },
            { "beyond the right corner", QPoint(5, 3), background }, { "below the apex", QPoint(3, 5), background } });
}

TEST(DrawRoutines, ArrowGlyphsPointTheirWay)
{
    // 16 x 16: centre (7, 7), size 4; left and up move by (4 + 1) / 3 = 1, right and down by 4 / 3 = 1.
    struct
    {
        // 0 is left, 1 up, 2 right and 3 down, as the tips show.
        int direction;
        QPoint tip, base;
    } cases[] = { { 0, QPoint(4, 7), QPoint(8, 7) }, { 1, QPoint(7, 4), QPoint(7, 8) },
        { 2, QPoint(10, 7), QPoint(6, 7) }, { 3, QPoint(7, 10), QPoint(7, 6) } };
    for (const auto &c : cases) {
        QImage image = canvas(QSize(16, 16), background);
        QPainter painter(&image);
        DrawArrowGlyph(painter, QRect(0, 0, 16, 16), c.direction, upperLeft);
        painter.end();
        SCOPED_TRACE(c.direction);
        // Tip and base are 4 pixels apart, so a quarter of their difference is one step in the
        // arrow's direction. For the left arrow that is (-4, 0) / 4 = (-1, 0), and the sample
        // falls on (3, 7).
        expectSamples(image,
            { { "tip", c.tip, upperLeft }, { "middle of the base", c.base, upperLeft },
                { "beyond the tip", c.tip + (c.tip - c.base) / 4, background } });
    }
    QImage image = canvas(QSize(16, 16), background);
    QPainter painter(&image);
    DrawArrowGlyph(painter, QRect(0, 0, 16, 16), 4, upperLeft);
    painter.end();
    EXPECT_TRUE(pixelIs(image, QPoint(7, 7), background)) << "an unknown direction draws nothing";
}

// The expected values fit weights w and 255 - w with a truncating division by 256. White on white
// gives 255 * 255 / 256 = 254, not 255. With w = 32, red is 200 * 32 / 256 = 25, green 200 * 223 /
// 256 = 174 and blue 100 * 255 / 256 = 99.
TEST(DrawRoutines, BlendWeighsTheFirstColourOutOf255)
{
    EXPECT_EQ(BlendColors(Qt::white, Qt::white, 128), QColor(254, 254, 254));
    EXPECT_EQ(BlendColors(QColor(200, 0, 100), QColor(0, 200, 100), 32), QColor(25, 174, 99));
}
