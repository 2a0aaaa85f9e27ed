// Fill, stroke and point styles: brushes, pens, hatches and the links points keep.
#include "drawingtesthelpers.h"

#include "pagecontent/drawing/hatchpatterns.h"
#include "pagecontent/drawing/line.h"
#include "pagecontent/drawing/rect.h"

using namespace drawing;
using drawingtest::DrawingTest;
using drawingtest::pixelNear;

// Sets the style members of fills, strokes and lines and checks what comes out, first on the bare
// brush or pen and then on rendered pixels. The pixel tests add a block to the fixture's document,
// render it onto a white image and sample chosen points, so a point the block leaves unpainted
// reads white. Line caps are compared with an image painted by hand from plain shapes. The last
// two tests turn the links of a point into text and text back into links.
TEST(FillStyle, DefaultsAreOpaqueWhiteSolidWithABlackOneByOneTexture)
{
    FillStyle fill;
    EXPECT_EQ(fill.color, 0xFFFFFFFFu);
    EXPECT_EQ(fill.style, FillSolid);
    EXPECT_EQ(fill.texture().size(), QSize(1, 1));
    EXPECT_EQ(fill.makeBrush(0, 0, 1, 1).color(), QColor(Qt::white));
}

TEST(FillStyle, NoneStillGivesATransparentBrush)
{
    FillStyle fill;
    fill.style = FillNone;
    // FillNone comes out as a solid brush of alpha 0 and not as Qt::NoBrush, so testing the brush
    // style does not tell an empty fill from a coloured one.
    const QBrush brush = fill.makeBrush(0, 0, 1, 1);
    EXPECT_EQ(brush.style(), Qt::SolidPattern);
    EXPECT_EQ(brush.color().alpha(), 0);
}

TEST(FillStyle, EveryPatternNameRoundTripsThroughItsOrdinal)
{
    EXPECT_EQ(enumNames<FillPatternType>().size(), 53);
    EXPECT_EQ(enumName(FillPattern05Percent), "FillPattern05Percent");
    EXPECT_EQ(enumName(FillPatternSolidDiamond), "FillPatternSolidDiamond");
    EXPECT_EQ(enumFromName<FillPatternType>("FillPatternWave"), FillPatternWave);
    EXPECT_EQ(enumFromName<FillPatternType>("Wave"), std::nullopt);
    EXPECT_EQ(enumName(LinePaternDashDotDot), "LinePaternDashDotDot");
}

TEST(FillStyle, HatchPatternsAreEightByEightInTheirColours)
{
    const QImage picture = HatchPatterns::image(FillPatternHorizontal, 0xFF000000, 0xFFFFFFFF);
    EXPECT_EQ(picture.size(), QSize(8, 8));
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(picture.pixelColor(x, 0), QColor(Qt::black));
        EXPECT_EQ(picture.pixelColor(x, 3), QColor(Qt::white));
    }
    // The first colour is the line and the second the background. Column 0 is a line of the cross,
    // so (0, 5) is red although row 5 is not one, and (5, 5) lies on neither.
    const QImage cross = HatchPatterns::image(FillPatternCross, 0xFFFF0000, 0xFF00FF00);
    EXPECT_EQ(cross.pixelColor(0, 5), QColor(Qt::red));
    EXPECT_EQ(cross.pixelColor(5, 5), QColor(Qt::green));
}

TEST_F(DrawingTest, DefaultHatchDrawsBlackLinesOnWhiteAtScreenPixelSize)
{
    Rect *rect = add<Rect>(0, 0, 1, 1);
    rect->fill().style = FillPattern;
    rect->stroke().clear = true;
    const QImage image = drawingtest::render(document, 64, 64, 50); // the rect covers 50 x 50 pixels
    // Horizontal hatch: every eighth device row is a line, whatever the zoom.
    EXPECT_TRUE(pixelNear(image, 10, 8, Qt::black));
    EXPECT_TRUE(pixelNear(image, 10, 16, Qt::black));
    // This render has 50 pixels per unit while the fixture set 0.01 units to a pixel, which is
    // 100. A hatch sized by that value would shrink to 4 pixels and put a line on row 12; at true
    // device size row 12 lies midway between the lines on 8 and 16.
    EXPECT_TRUE(pixelNear(image, 10, 12, Qt::white));
    EXPECT_TRUE(pixelNear(image, 10, 13, Qt::white));
}

TEST_F(DrawingTest, LinearGradientRunsFromColourToGradientColourAlongTheAngle)
{
    Rect *rect = add<Rect>(0, 0, 1, 1);
    rect->stroke().clear = true;
    rect->fill().style = FillLinearGradient;
    rect->fill().color = 0xFF0000FF;
    rect->fill().gradientColor = 0xFFFF0000;
    QImage image = drawingtest::render(document, 100, 100, 100);
    // The centre of pixel 1 is 1.5% along the 100 pixels, so red has reached 255 * 0.015, about 4,
    // and blue has dropped to about 251; both are within the tolerance of 3. Pixel 98 mirrors it.
    EXPECT_TRUE(pixelNear(image, 1, 50, QColor(3, 0, 252), 3));
    EXPECT_TRUE(pixelNear(image, 98, 50, QColor(252, 0, 3), 3));
    // At 90 degrees the first colour is at the top and the run goes down, as y grows downwards in
    // the image.
    rect->fill().gradientAngle = 90;
    image = drawingtest::render(document, 100, 100, 100);
    EXPECT_TRUE(pixelNear(image, 50, 1, QColor(3, 0, 252), 3));
    EXPECT_TRUE(pixelNear(image, 50, 98, QColor(252, 0, 3), 3));
}

TEST_F(DrawingTest, PathGradientsHaveTheirColourInTheCentre)
{
    for (FillStyleType style : { FillPathGradient, FillPathGradientRect }) {
        Rect *rect = add<Rect>(0, 0, 1, 1);
        rect->stroke().clear = true;
        rect->fill().style = style;
        rect->fill().color = 0xFFFFFF00;
        rect->fill().gradientColor = 0xFF0000FF;
        const QImage image = drawingtest::render(document, 100, 100, 100);
        EXPECT_TRUE(pixelNear(image, 50, 50, QColor(Qt::yellow), 8)) << style;
        EXPECT_TRUE(pixelNear(image, 50, 1, QColor(Qt::blue), 12)) << style;
        if (style == FillPathGradient) // outside the ellipse nothing is painted
            EXPECT_TRUE(pixelNear(image, 1, 1, QColor(Qt::white))) << style;
        else
            EXPECT_TRUE(pixelNear(image, 1, 1, QColor(Qt::blue), 12)) << style;
        root()->removeChild(rect);
    }
}

TEST_F(DrawingTest, TextureTilesFromTheBlockOriginAndItsWrapStyleIsOnlyStored)
{
    Rect *rect = add<Rect>(0, 0, 1, 1);
    rect->stroke().clear = true;
    QImage tile(2, 1, QImage::Format_RGB32);
    tile.setPixelColor(0, 0, Qt::red);
    tile.setPixelColor(1, 0, Qt::blue);
    rect->fill().setTexture(tile);
    rect->fill().style = FillTexture;
    rect->fill().textureScaleX = 0.25; // one texture pixel is a quarter unit wide
    rect->fill().textureScaleY = 0.25;
    // At 100 pixels per unit the two texture pixels cover columns 0 to 24 and 25 to 49, then the
    // tile repeats, so the samples at 10, 35 and 60 read red, blue, red.
    const QImage tiled = drawingtest::render(document, 100, 100, 100);
    EXPECT_TRUE(pixelNear(tiled, 10, 10, Qt::red));
    EXPECT_TRUE(pixelNear(tiled, 35, 10, Qt::blue));
    EXPECT_TRUE(pixelNear(tiled, 60, 10, Qt::red));
    rect->fill().textureWrapStyle = TexWrapModeClamp;
    EXPECT_EQ(drawingtest::render(document, 100, 100, 100), tiled);
}

TEST(StrokeStyle, ClearGivesNoVisibleOutlineAndPatternsGiveDashes)
{
    StrokeStyle stroke;
    EXPECT_EQ(stroke.width, 0.02);
    stroke.pattern = LinePaternDashDot;
    stroke.width = 0.5;
    QPen pen = stroke.makePen();
    EXPECT_EQ(pen.style(), Qt::DashDotLine);
    EXPECT_EQ(pen.widthF(), 0.5);
    EXPECT_EQ(pen.joinStyle(), Qt::RoundJoin);
    stroke.clear = true;
    EXPECT_EQ(stroke.makePen().style(), Qt::NoPen);
}

namespace {

// A cap drawn by hand: what a 20-pixel line ending at tip adds beyond its end, outward being -1 or +1 along x.
void drawCapByHand(QPainter &painter, int cap, QPointF tip, double outward)
{
    // Half of the 20-pixel line width, which is also how far the square, round and triangle caps
    // reach beyond the tip.
    constexpr double Half = 10;
    switch (cap) {
    case StrokeStyle::CapSquare:
        // QRectF needs its left edge, so an outward of -1 starts at tip.x() - Half: a tip at 50
        // fills 40 to 50, one at 150 fills 150 to 160.
        painter.drawRect(QRectF(outward < 0 ? tip.x() - Half : tip.x(), tip.y() - Half, Half, 2 * Half));
        break;
    case StrokeStyle::CapRound:
        // A full circle will do, because its inner half falls on the black line already drawn.
        painter.drawEllipse(tip, Half, Half);
        break;
    case StrokeStyle::CapTriangle: {
        const QPointF corners[] = { tip + QPointF(0, -Half), tip + QPointF(outward * Half, 0), tip + QPointF(0, Half) };
        painter.drawPolygon(corners, 3);
        break;
    }
    default:
        break;
    }
}

// A black line 20 pixels wide from (50, 50) to (150, 50) with its two caps, drawn with rectangles, circles and
// triangles.
QImage lineDrawnByHand(int startCap, int endCap)
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(QRectF(50, 40, 100, 20));
    drawCapByHand(painter, startCap, QPointF(50, 50), -1);
    drawCapByHand(painter, endCap, QPointF(150, 50), +1);
    return image;
}

// Pixels further apart than 2 levels in some channel.
int differingPixels(const QImage &actual, const QImage &expected)
{
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (!pixelNear(actual, x, y, expected.pixelColor(x, y)))
                ++differing;
    return differing;
}

} // namespace

TEST_F(DrawingTest, EachEndOfALineTakesItsOwnCap)
{
    const int caps[]
        = { StrokeStyle::CapFlat, StrokeStyle::CapSquare, StrokeStyle::CapRound, StrokeStyle::CapTriangle };
    Line *line = add<Line>(0.5, 0.5, 1, 1); // from (0.5, 0.5) to (1.5, 0.5)
    // At 100 pixels per unit this is the 20 pixels of the line drawn by hand, and (0.5, 0.5) lands
    // on its start at (50, 50).
    line->stroke().width = 0.2;
    for (const int startCap : caps) {
        for (const int endCap : caps) {
            line->stroke().cap = startCap;
            line->stroke().capEnd = endCap;
            const QImage drawn = drawingtest::render(document, 200, 100, 100);
            // Anti-aliased edges may differ: at most 1% of the pixels.
            EXPECT_LE(differingPixels(drawn, lineDrawnByHand(startCap, endCap)), 200)
                << "start cap " << startCap << ", end cap " << endCap;
        }
    }
}

TEST_F(DrawingTest, AHairlineOutlineIsDrawnOnePixelWide)
{
    Rect *rect = add<Rect>(0.205, 0.205, 0.5, 0.5); // the top edge runs through the middle of pixel row 20
    rect->stroke().width = 0.0001; // far below a pixel at 100 pixels per unit
    const QImage image = drawingtest::render(document, 100, 100, 100);
    // The width comes to 0.01 pixel, which at true scale would barely tint the row. A tolerance of
    // 128 accepts anything from black to a middle grey, so an anti-aliased line passes too.
    EXPECT_TRUE(pixelNear(image, 45, 20, Qt::black, 128)) << "the top edge shows";
    EXPECT_TRUE(pixelNear(image, 45, 45, Qt::white)) << "the white fill inside";
}

TEST_F(DrawingTest, ArrowAnchorCapIsDrawnAtTheLineEnd)
{
    Line *line = add<Line>(0.1, 0.5, 0.8, 1);
    line->stroke().width = 0.02;
    line->stroke().capEnd = StrokeStyle::CapArrowAnchor;
    const QImage image = drawingtest::render(document, 100, 100, 100);
    // The line runs along y = 50 and is 2 pixels wide, covering rows 49 and 50. Row 51 is black
    // close to the end at x = 90 because the arrow head is wider than the line.
    EXPECT_TRUE(pixelNear(image, 85, 51, Qt::black, 40)); // inside the arrow head, off the line
    EXPECT_TRUE(pixelNear(image, 50, 53, Qt::white)); // beside the plain line
}

TEST_F(DrawingTest, ConnectedPointsListNamesBlockAndPointOfEachAttachedEnd)
{
    Rect *rect = add<Rect>();
    Line *first = add<Line>();
    Line *second = add<Line>();
    BlockPoint *snap = rect->points().at(13);
    EXPECT_EQ(snap->connectedPointsList(), "");
    snap->attach(first->findPoint("start"));
    snap->attach(second->findPoint("end"));
    // Entries follow the order of the attach calls, joined by commas with none at the end.
    EXPECT_EQ(snap->connectedPointsList(), first->name() + "=start," + second->name() + "=end");
}

TEST_F(DrawingTest, ResolvingLinksFindsNamedPointsAndKeepsDuplicates)
{
    Rect *rect = add<Rect>();
    Line *line = add<Line>();
    BlockPoint *snap = rect->points().at(13);
    // Four entries are stored as text and looked up by resolveLinks. The second spells block and
    // point in another case and still finds the start point, so that point is listed twice; an
    // unknown block and an unknown point are dropped without stopping the rest.
    snap->setConnectedPointsList(
        line->name() + "=start," + line->blockName().toLower() + "=START,nobody=start," + line->name() + "=missing");
    snap->resolveLinks();
    ASSERT_EQ(snap->attachedPoints.size(), 2);
    EXPECT_EQ(snap->attachedPoints.at(0), line->findPoint("start"));
    EXPECT_EQ(snap->attachedPoints.at(1), line->findPoint("start"));
    // The back link holds the block that owns the snap point, not the point itself.
    EXPECT_EQ(line->findPoint("start")->attachedTo, rect);

    BlockPoint *plain = rect->points().at(0);
    plain->resolveLinks();
    EXPECT_EQ(plain->centerPoint, nullptr);
    EXPECT_TRUE(plain->attachedPoints.isEmpty());
}
