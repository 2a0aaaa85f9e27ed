// The block kinds: their points, painting into a picture, and hit tests of outlines and insides.
#include "drawingtesthelpers.h"

#include "pagecontent/drawing/arrow.h"
#include "pagecontent/drawing/ellipse.h"
#include "pagecontent/drawing/image.h"
#include "pagecontent/drawing/line.h"
#include "pagecontent/drawing/rect.h"
#include "pagecontent/drawing/roundrect.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/drawing/vertexshape.h"
#include "pagecontent/drawing/zarnmetaimage.h"
#include "support/picturefixtures.h"
#include "support/testoutput.h"

#include <functional>

using namespace drawing;
using drawingtest::DrawingTest;
using drawingtest::pixelNear;

namespace {
constexpr double kScale = 100; // pixels per unit in the pictures below
constexpr uint32_t kRed = 0xFFFF0000;

// Adds a vertex shape whose box is fitted around the given points. fitToPoints comes last because
// it needs all vertices; after it, local coordinates count from the left top corner of the figure,
// and the hit tests below use those.
template <typename Shape> Shape *addVertexShape(Root *root, std::initializer_list<QPointF> vertices)
{
    auto *shape = new Shape;
    root->addChild(shape);
    for (const QPointF &vertex : vertices)
        shape->addVertex(vertex.x(), vertex.y());
    shape->fitToPoints();
    return shape;
}
} // namespace

TEST_F(DrawingTest, FilledShapesPaintTheirInsideAndOutline)
{
    Rect *rect = add<Rect>(0.2, 0.2, 0.6, 0.6);
    rect->fill().color = kRed;
    // Four pixels wide and centred on the edge, the outline covers about columns 18 to 22, so
    // column 20 is black.
    rect->stroke().width = 0.04;
    const QImage image = drawingtest::render(document, 100, 100, kScale);
    image.save(testOutputPath("drawing-rect.png"));
    EXPECT_TRUE(pixelNear(image, 50, 50, Qt::red));
    EXPECT_TRUE(pixelNear(image, 20, 50, Qt::black)); // on the outline
    EXPECT_TRUE(pixelNear(image, 10, 50, Qt::white));
    EXPECT_TRUE(pixelNear(image, 90, 90, Qt::white));
}

TEST_F(DrawingTest, RotatedRectPaintsTurnedAboutItsCentre)
{
    Rect *rect = add<Rect>(0.3, 0.3, 0.4, 0.4);
    rect->fill().color = kRed;
    rect->stroke().clear = true;
    // At 45 degrees the square of 40 pixels reaches half its diagonal, about 28 pixels, from the
    // centre at 50, so row 24 is inside. The pixel (32, 32) is 18 off on both axes, and 18 + 18
    // exceeds 28, so it is empty now.
    rect->setAngle(45);
    const QImage image = drawingtest::render(document, 100, 100, kScale);
    EXPECT_TRUE(pixelNear(image, 50, 50, Qt::red));
    EXPECT_TRUE(pixelNear(image, 50, 24, Qt::red)); // a corner now points up
    EXPECT_TRUE(pixelNear(image, 32, 32, Qt::white)); // the old corner is empty
}

TEST_F(DrawingTest, EllipseLeavesTheCornersOfItsBoxEmpty)
{
    Ellipse *ellipse = add<Ellipse>(0, 0, 1, 1);
    ellipse->fill().color = kRed;
    const QImage image = drawingtest::render(document, 100, 100, kScale);
    EXPECT_TRUE(pixelNear(image, 50, 50, Qt::red));
    EXPECT_TRUE(pixelNear(image, 5, 5, Qt::white));
    EXPECT_TRUE(ellipse->hitTest(0.5, 0.5));
    EXPECT_TRUE(ellipse->hitTest(0.5, 0.004)); // on the outline
    // Inside the box but outside the curve: 0.45 off the centre on both axes makes a squared
    // distance of 0.405, above the squared radius of 0.25.
    EXPECT_FALSE(ellipse->hitTest(0.05, 0.05));
}

TEST_F(DrawingTest, RoundRectRadiusFollowsItsHandleAndIsCutToHalfTheBox)
{
    // The radius is read from the handle's x as its distance to the nearer side, then cut to half
    // the shorter side of the box. Writing x directly is therefore enough to change it: 1.8 of 2
    // gives 0.2.
    RoundRect *round = add<RoundRect>(0, 0, 2, 1);
    BlockPoint *handle = round->findPoint("radpoint");
    EXPECT_EQ(handle->kind, pkBlockPoint);
    EXPECT_EQ(round->points().indexOf(handle), 13);
    EXPECT_DOUBLE_EQ(round->radius(), 0.5); // handle at x 0.5 after the box doubled
    handle->x = 1.8; // right of the middle: measured from the right side
    EXPECT_NEAR(round->radius(), 0.2, 1e-9);
    handle->x = 1.1;
    EXPECT_DOUBLE_EQ(round->radius(), 0.5); // 0.9 cut to half the height
    round->fill().color = kRed;
    round->stroke().clear = true;
    // With a radius of 50 pixels, (3, 3) is about 66 from the arc's centre at (50, 50) and stays
    // white, while (100, 2) lies under the straight part of the top.
    const QImage image = drawingtest::render(document, 200, 100, kScale);
    EXPECT_TRUE(pixelNear(image, 100, 50, Qt::red));
    EXPECT_TRUE(pixelNear(image, 3, 3, Qt::white));
    EXPECT_TRUE(pixelNear(image, 100, 2, Qt::red));
}

TEST_F(DrawingTest, NewLineHasItsThreePointsAndAnInnerText)
{
    Line line;
    ASSERT_EQ(line.points().count(), 3);
    EXPECT_EQ(line.points().at(0)->name, "start");
    EXPECT_EQ(line.points().at(0)->kind, pkLeftRotate);
    EXPECT_EQ(line.points().at(0)->align, paLeft);
    EXPECT_TRUE(line.points().at(0)->connect);
    EXPECT_EQ(line.points().at(1)->name, "end");
    EXPECT_EQ(line.points().at(1)->centerPointName(), "start");
    EXPECT_EQ(line.points().at(2)->name, "top");
    EXPECT_EQ(line.points().at(2)->moveStyle, msVertical);
    ASSERT_EQ(line.childCount(), 1);
    EXPECT_NE(dynamic_cast<TextBlock *>(line.child(0)), nullptr);
}

TEST_F(DrawingTest, LineIsHitNearItsSegmentOnly)
{
    Line *line = add<Line>(0.1, 0.5, 0.8, 1);
    line->stroke().width = 0.02;
    // The segment runs along local y 0. A point 0.02 away still counts although the stroke reaches
    // just 0.01 to either side, so the hit test is more generous than the paint; 0.1 is too far.
    EXPECT_TRUE(line->hitTest(0.4, 0.02));
    EXPECT_FALSE(line->hitTest(0.4, 0.1));
    // blockAt takes page coordinates: (0.5, 0.51) is (0.4, 0.01) in the line. The second point is
    // inside the line's box, which is 1 high, and still hits nothing.
    EXPECT_EQ(root()->blockAt(0.5, 0.51), line);
    EXPECT_EQ(root()->blockAt(0.5, 0.7), nullptr);
    const QImage image = drawingtest::render(document, 100, 100, kScale);
    EXPECT_TRUE(pixelNear(image, 50, 50, Qt::black, 40));
    EXPECT_TRUE(pixelNear(image, 50, 55, Qt::white));
}

TEST_F(DrawingTest, ArrowMirrorsItsHiddenClonesAboutTheShaft)
{
    Arrow *arrow = add<Arrow>(0, 0, 1, 1);
    BlockPoint *head = arrow->findPoint("arrowheight");
    // The handle keeps its own x and only y changes. The clone follows by mirroring about the
    // shaft: 2 * 0.5 - 0.1 = 0.9.
    arrow->movePoint(head, head->x, 0.1);
    // The box refits to the moved handle, so the clone is measured on the page: mirrored about the shaft at 0.5.
    EXPECT_NEAR(arrow->localToPage(arrow->pointPosition("arrowheight_clone")).y(), 0.9, 1e-9);
    EXPECT_FALSE(arrow->findPoint("arrowheight_clone")->enabled);
    arrow->fill().color = kRed;
    arrow->stroke().clear = true;
    const QImage image = drawingtest::render(document, 100, 100, kScale);
    EXPECT_TRUE(pixelNear(image, 60, 50, Qt::red)); // the shaft
    EXPECT_TRUE(pixelNear(image, 60, 20, Qt::white)); // beside the shaft
    EXPECT_TRUE(pixelNear(image, 15, 50, Qt::red)); // the head
    EXPECT_TRUE(arrow->hitTest(0.6, 0.2)); // anywhere in the box
}

TEST_F(DrawingTest, VertexShapesNameTheirVerticesByTheirPlaceInTheCollection)
{
    Polygon polygon;
    EXPECT_EQ(polygon.points().count(), 14);
    // The number is the point's place, counted from 1, among all points. A new polygon has 14
    // before any vertex, so the first vertex is number 15; vertices() still counts just the added
    // ones.
    EXPECT_EQ(polygon.addVertex(0, 0)->name, "vertex15");
    BlockPoint *second = polygon.addVertex(1, 0);
    EXPECT_EQ(second->name, "vertex16");
    EXPECT_EQ(second->kind, pkFreePoint);
    EXPECT_TRUE(second->connect);
    EXPECT_TRUE(polygon.hasState(Block::kCanEditSegments));
    EXPECT_EQ(polygon.vertices().size(), 2);
}

TEST_F(DrawingTest, PolygonIsHitInsideAndPolylineOnlyOnItsOutline)
{
    // Both shapes get the same four corners. The polyline is not closed, so the side from (0, 1)
    // back to (0, 0) is absent and a point beside it misses, and its inside does not count as a
    // hit.
    auto *polygon = addVertexShape<Polygon>(root(), { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
    auto *polyline = addVertexShape<Polyline>(root(), { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
    EXPECT_TRUE(polygon->hitTest(0.5, 0.5));
    EXPECT_FALSE(polyline->hitTest(0.5, 0.5));
    EXPECT_TRUE(polyline->hitTest(0.5, 0.01));
    EXPECT_FALSE(polyline->hitTest(0.01, 0.5)); // the open side
}

TEST_F(DrawingTest, SplinesPassThroughTheirVertices)
{
    auto *spline = addVertexShape<FillSpline>(root(), { { 0.2, 0.5 }, { 0.5, 0.2 }, { 0.8, 0.5 }, { 0.5, 0.8 } });
    spline->fill().color = kRed;
    // After the fit the figure spans 0.6 by 0.6, so local (0.3, 0.3) is its centre, the same spot
    // as pixel (50, 50).
    EXPECT_TRUE(spline->hitTest(0.3, 0.3));
    const QImage image = drawingtest::render(document, 100, 100, kScale);
    EXPECT_TRUE(pixelNear(image, 50, 50, Qt::red));
    EXPECT_TRUE(pixelNear(image, 5, 5, Qt::white));
}

TEST_F(DrawingTest, BezierNeedsThreeTimesNPlusOneVertices)
{
    // A cubic curve needs one start point and three more for each segment: 4 vertices make one
    // segment, 7 make two, and 5 leave one over. With 5, figure() is empty and even the first
    // vertex at (0, 0) is not hit.
    for (int count : { 4, 5, 7 }) {
        auto *bezier = new Bezier;
        root()->addChild(bezier);
        for (int index = 0; index < count; ++index)
            bezier->addVertex(index * 0.1, (index % 2) * 0.3);
        EXPECT_EQ(bezier->figure().has_value(), count != 5) << count;
        EXPECT_EQ(bezier->hitTest(0, 0), count != 5) << count;
    }
}

TEST_F(DrawingTest, TextBlockDrawsItsTextLaidOutInTheBox)
{
    TextBlock *text = add<TextBlock>(0, 0, 2, 0.5);
    EXPECT_EQ(text->fill().color, 0xFF000000u);
    EXPECT_TRUE(text->stroke().clear);
    EXPECT_TRUE(text->getTextBounds().isNull());
    text->setFontSize(24);
    text->setText("HHHH");
    const QRectF bounds = text->getTextBounds();
    ASSERT_FALSE(bounds.isNull());
    EXPECT_NEAR(bounds.center().x(), 1.0, 0.05); // centred both ways
    EXPECT_NEAR(bounds.center().y(), 0.25, 0.08);
    EXPECT_NEAR(bounds.height(), 24 / 72.0 * 0.72, 0.08); // cap height of a 24-point font in inches
    const QImage image = drawingtest::render(document, 200, 50, kScale);
    int dark = 0;
    // Row 25 is the middle of the picture and crosses the letters; each comparison adds 0 or 1 to
    // the count.
    for (int x = 0; x < 200; ++x)
        dark += image.pixelColor(x, 25).lightness() < 100;
    EXPECT_GT(dark, 10);
}

namespace {
// Sum of the darkness of all pixels, and their centre of gravity in pixels, which stays at (0, 0)
// if there is no ink.
struct Ink
{
    double amount = 0;
    QPointF centre;
};

// A drawing painted smoothed onto white, and what it should look like: the reference drawn in the space of the
// block, smoothed the same way.
struct PaintedAndExpected
{
    QImage painted;
    QImage expected;
};

// Paints the drawing through its own code and the reference through the given function, each onto
// a white square picture whose side is in pixels, so that the two can be compared.
PaintedAndExpected paintBesideReference(
    BlockDocument &drawing, const Block &block, int side, const std::function<void(QPainter &)> &reference)
{
    PaintedAndExpected result { QImage(side, side, QImage::Format_ARGB32_Premultiplied), QImage() };
    result.painted.fill(Qt::white);
    result.expected = result.painted;
    QPainter painter(&result.painted);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    drawing.paint(painter);
    painter.end();
    // A painter starts with default settings on each new device, so the hint and the scale are set
    // again.
    painter.begin(&result.expected);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    // With true, the block's transform is combined with the scale instead of replacing it: a point
    // goes from block to page units first and then to pixels.
    painter.setTransform(block.toPageTransform(), true);
    reference(painter);
    return result;
}

// Darkness is 255 minus lightness, so white counts nothing and smoothed edges count in part.
// Pixels pull the centre with their darkness as weight; the division turns the sum into a mean and
// is skipped for a blank picture, where it would divide by zero.
Ink inkOf(const QImage &image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double dark = 255 - image.pixelColor(x, y).lightness();
            ink.amount += dark;
            ink.centre += QPointF(x, y) * dark;
        }
    }
    if (ink.amount > 0)
        ink.centre /= ink.amount;
    return ink;
}
} // namespace

TEST_F(DrawingTest, TextIsPaintedWhereItsOutlineLies)
{
    // Plain texts are painted from the font's glyphs, not from the outline that bounds and hit tests use: both
    // must put the same ink in the same place.
    struct Case
    {
        const char *what;
        const char *text;
        bool wrap;
        TextAlignType align;
        double angle;
    };
    // Together the cases cover wrapped and unwrapped text, three alignments, both line break
    // styles and a turned block.
    const Case cases[] = {
        { "one line", "Some words", true, TextAlignCenter, 0 },
        { "wrapped lines", "Some words that wrap in the box", true, TextAlignNear, 0 },
        { "line breaks", "Some\nwords\r\nbroken", false, TextAlignFar, 0 },
        { "turned", "Some words", true, TextAlignCenter, 30 },
    };
    for (const Case &test : cases) {
        BlockDocument drawing;
        auto *text = new TextBlock;
        drawing.addBlock(text);
        text->setBlockBounds(false, 0.2, 0.2, 1.2, 1.2, 0);
        text->setFontSize(16);
        text->setWordWrap(test.wrap);
        text->setTextAlign(test.align);
        text->setText(QString::fromUtf8(test.text));
        text->setAngle(test.angle);
        const PaintedAndExpected images = paintBesideReference(
            drawing, *text, 160, [text](QPainter &painter) { painter.fillPath(text->buildPath(), Qt::black); });
        const Ink expected = inkOf(images.expected), actual = inkOf(images.painted);
        ASSERT_GT(expected.amount, 0) << test.what;
        // The amount finds missing or doubled glyphs and the centre finds shifted ones. The two
        // stand in for an exact comparison, since glyph and outline painting need not smooth edges
        // alike.
        EXPECT_NEAR(actual.amount / expected.amount, 1.0, 0.1) << test.what;
        EXPECT_LT(QLineF(actual.centre, expected.centre).length(), 1.0) << test.what;
        // The lines stand one under the other, as a block centred in the box (80 pixels down).
        EXPECT_NEAR(actual.centre.y(), 80, 5) << test.what;
    }
}

TEST_F(DrawingTest, TextIsPaintedAgainAfterEveryChangeThatShapesIt)
{
    // Laid-out text and glyph outlines are kept between paints; each of these changes must still show.
    const std::vector<std::pair<const char *, std::function<void(TextBlock &)>>> changes {
        { "text", [](TextBlock &text) { text.setText("Other words"); } },
        { "font size", [](TextBlock &text) { text.setFontSize(30); } },
        { "font family", [](TextBlock &text) { text.setFontFamily("Courier New"); } },
        { "bold", [](TextBlock &text) { text.setStyle(TextFontStyleBold); } },
        { "italic", [](TextBlock &text) { text.setStyle(TextFontStyleItalic); } },
        { "alignment", [](TextBlock &text) { text.setTextAlign(TextAlignNear); } },
        { "vertical alignment", [](TextBlock &text) { text.setVerticalTextAlign(TextAlignFar); } },
        { "box width", [](TextBlock &text) { text.setBlockBounds(false, 0, 0, 0.8, 1, 0); } },
        { "colour", [](TextBlock &text) { text.fill().color = 0xFFFF0000; } },
        { "unit", [](TextBlock &text) { text.rootOf()->document()->setUnitType(Centimeter); } },
    };
    for (const auto &[what, change] : changes) {
        BlockDocument fresh;
        auto *text = new TextBlock;
        fresh.addBlock(text);
        text->setBlockBounds(false, 0, 0, 2, 1, 0);
        text->setFontSize(20);
        text->setText("Some words");
        // This first paint fills whatever is kept, so the second picture differs only if the
        // change gets past it. A new document for each change gives them all the same starting
        // state.
        const QImage before = drawingtest::render(fresh, 200, 100, kScale);
        change(*text);
        EXPECT_NE(drawingtest::render(fresh, 200, 100, kScale), before) << what;
    }
    // Outlines kept for one face never stand in for another's: the bold words have clearly more ink.
    BlockDocument both;
    // The same words at the same size, regular in the upper half and bold in the lower, so the two
    // differ in nothing but the face and the row range tells them apart.
    for (const TextFontStyle style : { TextFontStyleRegular, TextFontStyleBold }) {
        auto *text = new TextBlock;
        both.addBlock(text);
        text->setBlockBounds(false, 0, style == TextFontStyleBold ? 1 : 0, 2, 1, 0);
        text->setFontSize(20);
        text->setText("Some words");
        text->setStyle(style);
    }
    const QImage image = drawingtest::render(both, 200, 200, kScale);
    int ink[2] = { 0, 0 };
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x)
            ink[y / 100] += 255 - image.pixelColor(x, y).lightness();
    }
    EXPECT_GT(ink[1], ink[0] * 1.15);
}

TEST_F(DrawingTest, TextWithoutWrapAndAlignedNearStartsAtTheLeftHoweverLong)
{
    TextBlock *text = add<TextBlock>(0, 0, 0.5, 0.5);
    text->setWordWrap(false);
    text->setTextAlign(TextAlignNear);
    text->setText("a rather long line of text that will not wrap");
    const QRectF bounds = text->getTextBounds();
    // The line is over 1.0 wide in a box of 0.5. Centred, it would start at -0.25 or further left,
    // so a left edge near 0 shows that the alignment also holds for text that overflows.
    EXPECT_NEAR(bounds.left(), 0, 0.03);
    EXPECT_GT(bounds.width(), 1.0);
    EXPECT_LT(bounds.height(), 0.25); // one line
    text->setWordWrap(true);
    EXPECT_GT(text->getTextBounds().height(), 0.4); // now several lines
    EXPECT_GT(text->getPaintBounds().height(), 0.5); // overflowing text is repainted too
}

TEST_F(DrawingTest, StrikeoutIsStruckThroughNotUnderlined)
{
    TextBlock *text = add<TextBlock>(0, 0, 3, 1);
    text->setFontSize(36);
    text->setText("HHH");
    const QRectF regular = text->getTextBounds();
    text->setStyle(TextFontStyleStrikeout);
    const QRectF struck = text->getTextBounds();
    // Built while the strikeout style is set: bounds and path follow the current style, so both
    // have to be taken before the next setStyle.
    const QPainterPath struckPath = text->buildPath();
    text->setStyle(TextFontStyleUnderline);
    const QRectF underlined = text->getTextBounds();
    EXPECT_NEAR(struck.bottom(), regular.bottom(), 0.01); // nothing below the letters
    EXPECT_GT(underlined.bottom(), regular.bottom() + 0.01);
    // Between two letters only the strikeout has ink.
    text->setStyle(TextFontStyleRegular);
    const QPainterPath regularPath = text->buildPath();
    // Three equal letters divide the width into thirds, so a third from the left is the space
    // between the first and second H.
    const double gapX = regular.left() + regular.width() / 3;
    bool struckInk = false, regularInk = false;
    // Scans down that column in small steps. The regular text must have no ink there, which proves
    // that the column runs between letters and that the ink found in the struck path is the
    // strikeout line.
    for (double y = regular.top(); y <= regular.bottom(); y += 0.002) {
        struckInk = struckInk || struckPath.contains(QPointF(gapX, y));
        regularInk = regularInk || regularPath.contains(QPointF(gapX, y));
    }
    EXPECT_TRUE(struckInk);
    EXPECT_FALSE(regularInk);
}

TEST_F(DrawingTest, ImageBlockStretchesItsBitmapOverItsBox)
{
    Image *image = add<Image>(0, 0, 1, 0.5);
    // Two pixels stretched over 100 by 50: red fills the left half and blue the right. The samples
    // at 20 and 80 keep away from the middle, where smoothing could mix the colours.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::blue);
    image->setImage(picture);
    const QImage drawn = drawingtest::render(document, 100, 100, kScale);
    EXPECT_TRUE(pixelNear(drawn, 20, 25, Qt::red));
    EXPECT_TRUE(pixelNear(drawn, 80, 25, Qt::blue));
    EXPECT_TRUE(pixelNear(drawn, 50, 75, Qt::white));
}

TEST_F(DrawingTest, TurnedPicturesPaintAsTheirBitmapDrawnOverTheTurnedBox)
{
    // Turned pictures do not go through QPainter::drawImage; their pixels, smoothed edges included, must not show it.
    QImage picture(4, 4, QImage::Format_RGB32);
    // Red grows by column and green by row, so the 16 pixels all differ and a mirrored, shifted or
    // wrongly turned picture cannot match by chance.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            picture.setPixelColor(x, y, QColor(x * 80, y * 80, (x + y) % 2 * 255));
    }
    const std::vector<std::pair<const char *, std::function<Block *(BlockDocument &)>>> kinds {
        { "Image",
            [&picture](BlockDocument &drawing) {
                auto *image = new Image;
                drawing.addBlock(image);
                image->setImage(picture);
                return image;
            } },
        { "ZarnMetaImage",
            [&picture](BlockDocument &drawing) {
                auto *meta = new ZarnMetaImage;
                drawing.addBlock(meta);
                // This kind takes encoded bytes, not a QImage. PNG is lossless, so the same
                // reference fits both kinds.
                meta->setBytes(PictureFixtures::pngOf(picture));
                return meta;
            } },
    };
    for (const auto &[kind, make] : kinds) {
        BlockDocument drawing;
        Block *block = make(drawing);
        // Width and height must equal those of the reference rectangle below, which starts at (0,
        // 0) because it is drawn in block space.
        block->setBlockBounds(false, 0.3, 0.2, 0.6, 0.5, 0);
        block->setAngle(15);
        const auto [painted, expected] = paintBesideReference(drawing, *block, 120,
            [&picture](QPainter &painter) { painter.drawImage(QRectF(0, 0, 0.6, 0.5), picture); });
        int differing = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 120; ++x)
                differing += !pixelNear(painted, x, y, expected.pixelColor(x, y), 12);
        }
        EXPECT_EQ(differing, 0) << kind;
    }
}

TEST_F(DrawingTest, MetaImageDrawsItsDecodedBytesAndSizesToThePicture)
{
    ZarnMetaImage *meta = add<ZarnMetaImage>(0, 0, 1, 1);
    meta->setBytes(PictureFixtures::flatPictureFile(QSize(1000, 500), Qt::green));
    // The new size follows the decoded picture: 1000 by 500 pixels become 4 by 2 units here. The
    // box is then set back to 1 by 1 to fit the rendered picture.
    meta->resetSize();
    EXPECT_NEAR(meta->width(), 4, 1e-9);
    EXPECT_NEAR(meta->height(), 2, 1e-9);
    meta->setBoundsRect(QRectF(0, 0, 1, 1));
    const QImage drawn = drawingtest::render(document, 100, 100, kScale);
    EXPECT_TRUE(pixelNear(drawn, 50, 50, Qt::green));
}

TEST_F(DrawingTest, MetaImagesWithTheSameBytesKeepTheirOwnPictureWhenOneChanges)
{
    const QByteArray green = PictureFixtures::flatPictureFile(QSize(8, 8), Qt::green);
    // One block stays upright and one is turned, so both ways of painting meet the same bytes.
    // Turning leaves the middle in place, so (20, 20) and (70, 70) are the two middles throughout.
    ZarnMetaImage *upright = add<ZarnMetaImage>(0, 0, 0.4, 0.4);
    ZarnMetaImage *turned = add<ZarnMetaImage>(0.5, 0.5, 0.4, 0.4);
    upright->setBytes(green);
    turned->setBytes(green);
    turned->setAngle(30);
    const QImage bothGreen = drawingtest::render(document, 100, 100, kScale);
    EXPECT_TRUE(pixelNear(bothGreen, 20, 20, Qt::green));
    EXPECT_TRUE(pixelNear(bothGreen, 70, 70, Qt::green));

    turned->setBytes(PictureFixtures::flatPictureFile(QSize(8, 8), Qt::red));
    const QImage oneRed = drawingtest::render(document, 100, 100, kScale);
    EXPECT_TRUE(pixelNear(oneRed, 20, 20, Qt::green));
    EXPECT_TRUE(pixelNear(oneRed, 70, 70, Qt::red));

    // Bytes that cannot be decoded drop the former picture: the block goes blank instead of still
    // showing green.
    upright->setBytes("not a picture");
    turned->setBytes(green);
    const QImage onlyTurned = drawingtest::render(document, 100, 100, kScale);
    EXPECT_TRUE(pixelNear(onlyTurned, 20, 20, Qt::white));
    EXPECT_TRUE(pixelNear(onlyTurned, 70, 70, Qt::green));
}

TEST_F(DrawingTest, UndecodableMetaImageDrawsNothingAndKeepsItsSize)
{
    ZarnMetaImage *meta = add<ZarnMetaImage>(0, 0, 1, 1);
    meta->setBytes("not a picture");
    // With no decoded picture there is no size to take over, so the box is left as it is.
    meta->resetSize();
    EXPECT_EQ(meta->getBoundsRect(), QRectF(0, 0, 1, 1));
    const QImage drawn = drawingtest::render(document, 100, 100, kScale);
    EXPECT_TRUE(pixelNear(drawn, 50, 50, Qt::white));
}

TEST_F(DrawingTest, PaintingOutsideTheEditStateLeavesThePainterAsItFoundIt)
{
    // The turn means that painting has to change the painter's transform, and the caller's scale
    // below gives it something other than the identity to restore.
    add<Rect>(0.1, 0.1, 0.5, 0.5)->setAngle(20);
    QImage image(50, 50, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.scale(3, 3);
    const QTransform before = painter.worldTransform();
    document.paint(painter);
    EXPECT_EQ(painter.worldTransform(), before);
}

TEST_F(DrawingTest, EditStateShowsSnapMarkersAndHighlightedSnapPoints)
{
    Rect *rect = add<Rect>(0.2, 0.2, 0.6, 0.6);
    rect->stroke().clear = true;
    // The state is set on the root alone, and the child's markers show because of it.
    root()->setState(root()->state() | Block::kEditing);
    const QImage image = drawingtest::render(document, 100, 100, kScale);
    EXPECT_TRUE(pixelNear(image, 50, 50, Qt::blue, 60)); // the block snap point's cross
    rect->points().at(13)->highlighted = true;
    // The left snap point is at pixel (20, 50), so the red at 16 belongs to a side of the square
    // four pixels out, not to the point itself.
    const QImage lit = drawingtest::render(document, 100, 100, kScale);
    EXPECT_TRUE(pixelNear(lit, 16, 50, Qt::red, 60)); // square round the left snap point
}

TEST_F(DrawingTest, InnerTextIsPaintedOnTopOfOtherChildren)
{
    Rect *group = add<Rect>(0, 0, 1, 1);
    group->setText("WW");
    dynamic_cast<TextBlock *>(group->child(0))->setFontSize(30);
    // Added after the inner text and opaque, this block would hide the words if children were
    // painted simply in the order of their index.
    auto *cover = new Rect;
    group->addChild(cover);
    cover->setBlockBounds(false, 0, 0, 1, 1, 0);
    cover->fill().color = kRed;
    const QImage image = drawingtest::render(document, 100, 100, kScale);
    // Pure red has a lightness of about 127, so the limit of 60 counts the black letters and not
    // the cover.
    int dark = 0;
    for (int x = 0; x < 100; ++x)
        dark += image.pixelColor(x, 50).lightness() < 60;
    EXPECT_GT(dark, 5);
}

TEST_F(DrawingTest, BlockAtPrefersLaterBlocksAndNeverReturnsAGroupedChild)
{
    Rect *under = add<Rect>(0, 0, 1, 1);
    Rect *over = add<Rect>(0.5, 0.5, 1, 1);
    EXPECT_EQ(root()->blockAt(0.75, 0.75), over);
    EXPECT_EQ(root()->blockAt(0.25, 0.25), under);
    under->setState(under->state() | Block::kFocused);
    over->setState(over->state() | Block::kSelected);
    Block *group = document.groupSelected();
    // The point that gave the lower block before now yields the group: a grouped block is not
    // picked by itself.
    EXPECT_EQ(root()->blockAt(0.25, 0.25), group);
    EXPECT_EQ(root()->blockAt(3, 3), nullptr);
}

TEST_F(DrawingTest, FocusedBlockIsHitOnItsGripsJustOutsideItsBox)
{
    Rect *rect = add<Rect>(1, 1, 1, 1);
    // The point is 0.03 outside the corner on both axes: nothing is hit there until the block is
    // focused, when its grips count too.
    EXPECT_EQ(root()->blockAt(0.97, 0.97), nullptr);
    rect->setState(rect->state() | Block::kFocused);
    EXPECT_EQ(root()->blockAt(0.97, 0.97), rect);
    // Both calls get the same local position, the middle of the box: pointAt finds the block snap
    // point there, while gripAt passes over it.
    EXPECT_EQ(rect->gripAt(0.5, 0.5), nullptr); // the block snap point is no grip
    EXPECT_EQ(rect->pointAt(0.5, 0.5)->kind, pkBlockSnapPoint);
}
