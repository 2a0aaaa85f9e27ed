// Flattening poly-Bezier paths into polygons, and drawing polygon sets in the styles of the style word.
#include "ui/vectorshapes.h"
#include "pixelsampling.h"

#include <gtest/gtest.h>

namespace {

// Checks FlattenPolyBezier on fixed-point paths and then DrawStyledPolyPolygon by sampling a small
// image. The curve helper makes one segment from whole pixel coordinates: start, two control
// points, end. Joined segments share a point, so a path of n segments has 3n + 1 points. The
// drawing tests work on a white image and one square, varying the style number, the closing flag,
// the fill mode and the alpha.
const TFixedRect NoClip {};
const TFixedRect Clip100 = RectToFixed(QRect(0, 0, 100, 100));

TArrayOfFixedPoint curve(QPoint p0, QPoint p1, QPoint p2, QPoint p3)
{
    return { fixedPoint(p0.x(), p0.y()), fixedPoint(p1.x(), p1.y()), fixedPoint(p2.x(), p2.y()),
        fixedPoint(p3.x(), p3.y()) };
}

} // namespace

TEST(FlattenPolyBezier, StraightSegmentsGiveTheirEndPoints)
{
    // Both control points lie on the ends, so the curve is a straight line. It is about 76 pixels
    // long and still gives just two points: length alone must not cause a split.
    const TArrayOfFixedPoint path = curve({ 10, 10 }, { 10, 10 }, { 80, 40 }, { 80, 40 });
    const TArrayOfFixedPoint expected { fixedPoint(10, 10), fixedPoint(80, 40) };
    EXPECT_EQ(FlattenPolyBezier(path, DefaultFlatteningTolerance, Clip100), expected);
}

TEST(FlattenPolyBezier, AShortSegmentIsHalvedOnce)
{
    // The control polygon measures 1.5 pixels: one halving, and both halves are flat enough.
    const TArrayOfFixedPoint path = curve({ 10, 10 }, { 10, 11 }, { 11, 11 }, { 11, 10 });
    const TArrayOfFixedPoint polygon = FlattenPolyBezier(path, DefaultFlatteningTolerance, Clip100);
    // Stops the test on a wrong count, as polygon[1] is read below. The curve's middle is (p0 + 3
    // p1 + 3 p2 + p3) / 8, so x = (10 + 30 + 33 + 11) / 8 = 10.5 and y = (10 + 33 + 33 + 10) / 8 =
    // 10.75.
    ASSERT_EQ(polygon.size(), 3u);
    EXPECT_EQ(polygon.front(), fixedPoint(10, 10));
    EXPECT_EQ(polygon.back(), fixedPoint(11, 10));
    // The middle point of the curve: x halfway, y three quarters of the bulge.
    EXPECT_EQ(polygon[1], (TFixedPoint { toFixed(10) + FixedOne / 2, toFixed(10) + 3 * FixedOne / 4 }));
}

TEST(FlattenPolyBezier, ALongCurveIsSubdividedWithinTheTolerance)
{
    const TArrayOfFixedPoint path = curve({ 0, 0 }, { 0, 90 }, { 90, 90 }, { 90, 0 });
    const TArrayOfFixedPoint polygon = FlattenPolyBezier(path, DefaultFlatteningTolerance, Clip100);
    // A loose lower bound that leaves the exact number of pieces open; it also makes sure that
    // front and back have something to read.
    ASSERT_GT(polygon.size(), 16u);
    EXPECT_EQ(polygon.front(), fixedPoint(0, 0));
    EXPECT_EQ(polygon.back(), fixedPoint(90, 0));
    // Neighbouring points lie close together: the pieces measured at most 2 pixels.
    for (std::size_t i = 1; i < polygon.size(); ++i)
        EXPECT_LE(std::abs(polygon[i].X - polygon[i - 1].X) + std::abs(polygon[i].Y - polygon[i - 1].Y),
            DefaultFlatteningTolerance);
}

TEST(FlattenPolyBezier, SegmentsBeyondOneSideOfTheClipAreNotSubdivided)
{
    struct Case
    {
        const char *name;
        TArrayOfFixedPoint path;
        TFixedRect clip;
        bool subdivided;
    };
    // A segment is left whole when all four points lie beyond the same side. In the first case
    // every x is over 100, although two points are also below. In the straddling case two points
    // are only to the right and two only below, so no side holds all four and the curve is split,
    // even though none of its points is inside the clip.
    const Case cases[] = {
        { "right and below counts as right", curve({ 150, 50 }, { 160, 150 }, { 200, 180 }, { 220, 40 }), Clip100,
            false },
        { "wholly above", curve({ 10, -50 }, { 20, -90 }, { 80, -90 }, { 90, -50 }), Clip100, false },
        { "straddling two sides", curve({ 150, 50 }, { 50, 150 }, { 60, 180 }, { 220, 40 }), Clip100, true },
        { "an all-zero clip switches clipping off", curve({ 150, 50 }, { 160, 150 }, { 200, 180 }, { 220, 40 }), NoClip,
            true },
    };
    for (const Case &c : cases) {
        const TArrayOfFixedPoint polygon = FlattenPolyBezier(c.path, DefaultFlatteningTolerance, c.clip);
        // An undivided segment yields its start and end alone, so more than two points means it
        // was split.
        EXPECT_EQ(polygon.size() > 2, c.subdivided) << c.name;
        EXPECT_EQ(polygon.back(), c.path.back()) << c.name;
    }
}

TEST(FlattenPolyBezier, AnEmptyPathGivesNothingAndSeveralSegmentsJoin)
{
    EXPECT_TRUE(FlattenPolyBezier({}, DefaultFlatteningTolerance, Clip100).empty());
    TArrayOfFixedPoint path = curve({ 0, 0 }, { 0, 0 }, { 50, 0 }, { 50, 0 });
    const TArrayOfFixedPoint second = curve({ 50, 0 }, { 50, 0 }, { 50, 50 }, { 50, 50 });
    // Skips the second segment's first point, (50, 0), which the path already ends with: 4 + 3 = 7
    // points. The joint must also appear once in the result.
    path.insert(path.end(), second.begin() + 1, second.end());
    const TArrayOfFixedPoint expected { fixedPoint(0, 0), fixedPoint(50, 0), fixedPoint(50, 50) };
    EXPECT_EQ(FlattenPolyBezier(path, DefaultFlatteningTolerance, Clip100), expected);
    EXPECT_TRUE(isUsablePolyBezier(path));
    EXPECT_FALSE(isUsablePolyBezier({ fixedPoint(0, 0), fixedPoint(1, 1) }));
}

TEST(FlattenPolyBezier, PointsNearTheEndsOfTheFixedRangeDoNotOverflow)
{
    // The distance from -big to big is 0xFFFE0000, and big + big is as large; neither fits in a
    // signed 32-bit value, so differences and midpoints have to be computed in a wider type.
    const TFixed big = 0x7FFF0000;
    const TArrayOfFixedPoint path { { big, big }, { big, -big }, { -big, big }, { -big, -big } };
    const TArrayOfFixedPoint polygon = FlattenPolyBezier(path, DefaultFlatteningTolerance, NoClip);
    EXPECT_EQ(polygon.front(), path.front());
    EXPECT_EQ(polygon.back(), path.back());
}

// Drawing: a 40 x 40 square from (10, 10) to (30, 30) on white, sampled inside, on the edge and outside.
// Anti-aliased edges are not sampled; every sample is held to the pixel tolerance.
struct PolygonDrawing : ::testing::Test
{
    QImage image = QImage(40, 40, QImage::Format_ARGB32);
    // The first corner is not repeated at the end, so the left edge, from (10, 30) back to (10,
    // 10), is drawn only when the outline is closed.
    const TArrayOfArrayOfFixedPoint square { { fixedPoint(10, 10), fixedPoint(30, 10), fixedPoint(30, 30),
        fixedPoint(10, 30) } };
    void SetUp() override { image.fill(Qt::white); }
};

TEST_F(PolygonDrawing, FilledStylesCoverTheInside)
{
    // These style numbers all have bit 4 set, which is what fills the polygon; the outline styles
    // 0, 1 and 3 lack it.
    for (const std::uint32_t style : { 4u, 5u, 7u, 15u }) {
        image.fill(Qt::white);
        DrawStyledPolyPolygon(image, square, color32(200, 0, 0), style, true);
        expectSamples(image,
            { { "inside", { 20, 20 }, QColor(200, 0, 0) }, { "outside", { 35, 20 }, Qt::white },
                { "outside above", { 20, 5 }, Qt::white } });
    }
}

TEST_F(PolygonDrawing, OutlinesLeaveTheInsideAndLightTheEdges)
{
    for (const std::uint32_t style : { 0u, 1u, 3u }) {
        // Cleared for every style, or an edge left by the previous one would hide an edge that
        // this one fails to draw.
        image.fill(Qt::white);
        DrawStyledPolyPolygon(image, square, color32(0, 0, 200), style, true);
        expectSamples(image,
            { { "inside", { 20, 20 }, Qt::white }, { "top edge", { 20, 10 }, QColor(0, 0, 200) },
                { "left edge", { 10, 20 }, QColor(0, 0, 200) }, { "closing edge", { 10, 25 }, QColor(0, 0, 200) } });
    }
}

TEST_F(PolygonDrawing, AnOpenOutlineDoesNotClose)
{
    DrawStyledPolyPolygon(image, square, color32(0, 0, 200), 3, false);
    expectSamples(image, { { "drawn edge", { 30, 20 }, QColor(0, 0, 200) }, { "open side", { 10, 20 }, Qt::white } });
}

TEST_F(PolygonDrawing, FillModesDifferOnOverlaps)
{
    // The same square twice in the same direction. A line from the centre crosses two edges, an
    // even count, so Alternate leaves it empty; the winding count is two, not zero, so Winding
    // fills it. The first drawing leaves the centre white, so the image needs no clearing in
    // between.
    const TArrayOfArrayOfFixedPoint twice { square[0], square[0] };
    DrawStyledPolyPolygon(image, twice, color32(0, 150, 0), 4, true, PolyFillMode::Alternate);
    EXPECT_TRUE(pixelIs(image, { 20, 20 }, Qt::white)) << "an even number of crossings is outside";
    DrawStyledPolyPolygon(image, twice, color32(0, 150, 0), 4, true, PolyFillMode::Winding);
    EXPECT_TRUE(pixelIs(image, { 20, 20 }, QColor(0, 150, 0)));
}

TEST_F(PolygonDrawing, AlphaBlendsWithThePicture)
{
    // Black at alpha 128 over white leaves 255 * (255 - 128) / 255 = 127 in each channel.
    DrawStyledPolyPolygon(image, square, color32(0, 0, 0, 128), 4, true);
    EXPECT_TRUE(pixelIs(image, { 20, 20 }, QColor(127, 127, 127)));
}
