// The paint canvas: its tools on the picture's pixels, undo with the snapshot cap, placement and scroll bars.
#include "pagecontent/paintcanvas/paintcanvas.h"
#include "pagecontent/paintcanvas/zarnpaint.h"

#include <gtest/gtest.h>

#include <QScrollBar>

namespace {

// The three-argument color32 gives an opaque colour. The tests compare pixels painted with the
// default PaintColor, 0xFF000000, against black, so the alpha byte has to agree as well as the
// colour.
constexpr TColor32 white = color32(255, 255, 255);
constexpr TColor32 black = color32(0, 0, 0);
constexpr TColor32 red = color32(255, 0, 0);

QImage filled(int width, int height, TColor32 color)
{
    // QImage leaves the pixels of a new picture uninitialised, so the fill has to follow. ARGB32
    // is not premultiplied, which lets a half-transparent pixel be read back with the exact value
    // that was set.
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(color);
    return picture;
}

TColor32 at(const QImage &picture, int x, int y)
{
    // The point must lie inside the picture: QImage::pixel gives no meaningful colour outside it.
    return picture.pixel(x, y);
}

// Counts exact matches, alpha included; the comparison adds 0 or 1. A pixel that was merely
// blended towards the colour is not counted, so a count also shows that nothing else was painted
// in that colour.
int countOf(const QImage &picture, TColor32 color)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += at(picture, x, y) == color;
    return count;
}

// A 20 x 20 white canvas shown 1:1 in a view of its own size, so view and picture pixels agree.
class Canvas : public ::testing::Test
{
protected:
    Canvas()
    {
        // The view size comes first because a new picture is placed by the view it finds. With 20
        // against 20 the offset is (20 - 20) / 2 = 0, and the tests can use picture coordinates as
        // mouse points.
        canvas.setViewSize(QSize(20, 20));
        canvas.setPicture(filled(20, 20, white));
    }
    void click(QPoint point)
    {
        canvas.mouseDown(Qt::LeftButton, point);
        canvas.mouseUp();
    }
    // There is a single move straight to the end point, so the pixels in between come from the
    // tool joining the two points and not from further mouse events.
    void drag(QPoint from, QPoint to)
    {
        canvas.mouseDown(Qt::LeftButton, from);
        canvas.mouseMove(Qt::LeftButton, to);
        canvas.mouseUp();
    }
    PaintCanvas canvas;
};

} // namespace

TEST(PaintCanvasDefaults, ANewCanvasPansAndPaintsBlackOnWhite)
{
    // Made without the fixture, whose constructor already sets a view size and a picture, so that
    // the values read here are those of an untouched canvas.
    PaintCanvas canvas;
    EXPECT_EQ(canvas.Tool, PaintCanvas::ToolPan);
    EXPECT_EQ(canvas.PaintColor, 0xFF000000u);
    EXPECT_EQ(canvas.EraseColor, 0xFFFFFFFFu);
    EXPECT_EQ(canvas.BrushSize, 40);
    EXPECT_EQ(canvas.EraserSize, 10);
    EXPECT_EQ(canvas.SpraySize, 10);
    EXPECT_EQ(canvas.StampSize, 0);
    EXPECT_EQ(canvas.DefaultWidth, 500);
    EXPECT_EQ(canvas.DefaultHeight, 400);
    EXPECT_FALSE(canvas.Modified);
}

TEST(PaintNib, FallsOffFromTheCentre)
{
    const QImage nib = PaintOps::makeNib(40, black);
    EXPECT_EQ(nib.size(), QSize(40, 40));
    // The centre lies at size / 2 = 20, which is a real pixel, so the distance there is 0 and the
    // alpha is full.
    EXPECT_EQ(alphaComponent(at(nib, 20, 20)), 255);
    // The corner is 20 away in both directions: 400 + 400 = 800 is more than the squared radius of
    // 400, so the falling-off rule would go below 0 and the alpha has to stop at 0. The opposite
    // corner, 19 away, gives 722 and ends the same way.
    EXPECT_EQ(alphaComponent(at(nib, 0, 0)), 0);
    EXPECT_EQ(alphaComponent(at(nib, 39, 39)), 0);
    EXPECT_EQ(alphaComponent(at(nib, 30, 20)), 191) << "1 - 10^2 / 20^2 of 255";
    EXPECT_EQ(at(nib, 20, 20) & 0xFFFFFFu, 0u) << "the paint colour";
}

TEST(PaintNib, OnePixelNibIsTheColourItself)
{
    // The falling-off rule would divide by a radius of 0 here.
    for (int size : { 1, 0, -3 }) {
        // Sizes of 0 and below must give the same single pixel as size 1. The alpha of 200 shows
        // that the colour's own opacity is kept and not replaced by 255.
        const QImage nib = PaintOps::makeNib(size, withAlpha(red, 200));
        // This has to stop the test on failure, since the next line reads pixel (0, 0), which an
        // empty image does not have.
        ASSERT_EQ(nib.size(), QSize(1, 1)) << size;
        EXPECT_EQ(at(nib, 0, 0), withAlpha(red, 200)) << size;
    }
}

TEST_F(Canvas, PenClickSetsExactlyTheClickedPixel)
{
    canvas.Tool = PaintCanvas::ToolPen;
    click(QPoint(5, 7));
    EXPECT_EQ(at(canvas.picture(), 5, 7), black);
    EXPECT_EQ(countOf(canvas.picture(), black), 1);
    EXPECT_TRUE(canvas.Modified);
}

TEST_F(Canvas, PenDrawsAConnectedLineAndKeepsGoingFromTheFirstColumn)
{
    canvas.Tool = PaintCanvas::ToolPen;
    drag(QPoint(2, 3), QPoint(12, 3));
    EXPECT_EQ(countOf(canvas.picture(), black), 11) << "both ends included";

    // Column 0 is a valid start and must not be taken for "no previous point". Row 10 keeps this
    // stroke apart from the first one.
    drag(QPoint(0, 10), QPoint(6, 10));
    for (int x = 0; x <= 6; ++x)
        EXPECT_EQ(at(canvas.picture(), x, 10), black) << "a stroke from column 0 has no gap at " << x;
}

TEST_F(Canvas, PenOutsideThePictureIsCutToIt)
{
    canvas.Tool = PaintCanvas::ToolPen;
    drag(QPoint(-5, 5), QPoint(25, 5));
    // Of the columns -5 to 25 only 0 to 19 exist, which leaves 20 pixels. The part outside must
    // neither wrap into another row nor stop the stroke.
    EXPECT_EQ(countOf(canvas.picture(), black), 20);
}

TEST_F(Canvas, EraserReplacesItsSquareAndTheOnePixelEraserErases)
{
    // A black picture and a red erase colour make the erased pixels countable, and show that
    // EraseColor is used rather than a fixed white.
    canvas.setPicture(filled(20, 20, black));
    canvas.Tool = PaintCanvas::ToolEraser;
    canvas.EraseColor = red;
    canvas.EraserSize = 4;
    click(QPoint(10, 10));
    // Half of 4 is 2, so the square runs from 10 - 2 = 8 up to but not including 12, in both
    // directions: 4 x 4 = 16 pixels.
    EXPECT_EQ(countOf(canvas.picture(), red), 16);
    EXPECT_EQ(at(canvas.picture(), 8, 8), red);
    EXPECT_EQ(at(canvas.picture(), 12, 12), black) << "the far edge is exclusive";

    canvas.setPicture(filled(20, 20, black));
    // Half of 1 is 0 in whole numbers, so a square from centre - half to centre + half would be
    // empty. This size must still change the pixel under the mouse.
    canvas.EraserSize = 1;
    click(QPoint(3, 4));
    EXPECT_EQ(countOf(canvas.picture(), red), 1);
    EXPECT_EQ(at(canvas.picture(), 3, 4), red);

    canvas.setPicture(filled(20, 20, black));
    canvas.EraserSize = 4;
    click(QPoint(0, 0));
    // The square runs from -2 to 1, and only 0 and 1 lie in the picture: 2 x 2 = 4.
    EXPECT_EQ(countOf(canvas.picture(), red), 4) << "cut to the picture";
}

TEST_F(Canvas, BrushBlendsItsNibAndSizeOneWorks)
{
    canvas.Tool = PaintCanvas::ToolBrush;
    canvas.BrushSize = 1;
    canvas.PaintColor = red;
    // The stroke blends a prepared nib, so UpdateBrush follows the assignments to make it match
    // the new size and colour.
    canvas.UpdateBrush();
    click(QPoint(4, 4));
    EXPECT_EQ(at(canvas.picture(), 4, 4), red);
    EXPECT_EQ(countOf(canvas.picture(), white), 399);

    canvas.BrushSize = 9;
    canvas.UpdateBrush();
    click(QPoint(10, 10));
    // A nib of 9 has its centre at 4, so it covers 6 to 14 around the click at 10. Pixel (6, 6) is
    // the nib's corner: 4 * 4 + 4 * 4 = 32 is beyond the squared radius of about 20, so it stays
    // clear.
    EXPECT_EQ(at(canvas.picture(), 10, 10), red) << "the nib's centre is opaque";
    EXPECT_EQ(at(canvas.picture(), 6, 6), white) << "its corners are clear";
}

TEST_F(Canvas, SprayStaysInsideAndSkipsTheFirstRowAndColumn)
{
    canvas.Tool = PaintCanvas::ToolSpray;
    canvas.SpraySize = 3;
    // The source is asked for a number below the bound, so bound - 1 is the largest answer it may
    // give. Replacing it makes the spray repeatable and its pixels countable.
    canvas.setRandomSource([](int bound) { return bound - 1; }); // every point lands at its largest offset
    click(QPoint(1, 1));
    // x = col - 2n + j + 2n = 1 + j for j in 0 .. 5, likewise y: the 6 x 6 square from (1, 1).
    EXPECT_EQ(countOf(canvas.picture(), black), 36);
    EXPECT_EQ(at(canvas.picture(), 1, 1), black);

    canvas.setPicture(filled(20, 20, white));
    canvas.setRandomSource([](int) { return 0; }); // the square from (col - 2n, row - 2n)
    click(QPoint(3, 3));
    // x = 3 - 6 + j for j in 0 .. 5: -3 .. 2, of which only 1 and 2 lie inside past the first column.
    EXPECT_EQ(countOf(canvas.picture(), black), 4);
    // The square reaches from -3 to 2 and so includes (0, 0), but row 0 and column 0 are left out
    // even though they belong to the picture. That is why 2 x 2 pixels are painted and not 3 x 3.
    EXPECT_EQ(at(canvas.picture(), 0, 0), white);
}

TEST_F(Canvas, FillIsFourConnectedAndStopsAtItsOutline)
{
    // A closed 5 x 5 outline from (2, 2), and a diagonal gap: a pixel at (8, 8) touching the corner (7, 7) of
    // the outside area only diagonally.
    QImage picture = filled(20, 20, white);
    // One pass draws the four sides from 2 to 6; the corners are set twice, which does no harm.
    // The pixels 3 to 5 in both directions remain inside, 9 in all.
    for (int i = 2; i <= 6; ++i) {
        picture.setPixel(i, 2, black);
        picture.setPixel(i, 6, black);
        picture.setPixel(2, i, black);
        picture.setPixel(6, i, black);
    }
    canvas.setPicture(picture);
    canvas.Tool = PaintCanvas::ToolFill;
    canvas.PaintColor = red;
    click(QPoint(4, 4));
    EXPECT_EQ(countOf(canvas.picture(), red), 9) << "the 3 x 3 inside";
    EXPECT_EQ(at(canvas.picture(), 1, 1), white);

    // The two black pixels shut off (0, 0) on its right and below. The rest of the white area
    // touches it only at (1, 1), diagonally, so a fill that also went to diagonal neighbours would
    // spread over the whole picture.
    QImage diagonal = filled(20, 20, white);
    diagonal.setPixel(1, 0, black);
    diagonal.setPixel(0, 1, black);
    canvas.setPicture(diagonal);
    // The tool and the paint colour are still those set above; setPicture replaces only the
    // pixels.
    click(QPoint(0, 0));
    EXPECT_EQ(at(canvas.picture(), 0, 0), red);
    EXPECT_EQ(at(canvas.picture(), 1, 1), white) << "no fill across the diagonal gap";
    EXPECT_EQ(countOf(canvas.picture(), red), 1);
}

TEST_F(Canvas, FillWithTheColourUnderThePointChangesNothing)
{
    canvas.Tool = PaintCanvas::ToolFill;
    // The paint colour equals the colour to be replaced. A fill that recognises finished pixels by
    // their new colour could not tell them from the others here.
    canvas.PaintColor = white;
    // QImage shares its pixels until one side writes, so this copy keeps the old state even if the
    // canvas paints afterwards.
    const QImage before = canvas.picture();
    click(QPoint(3, 3));
    EXPECT_EQ(canvas.picture(), before);
}

TEST_F(Canvas, ColourPickerTakesThePixelAndTellsTheHost)
{
    QImage picture = filled(20, 20, white);
    picture.setPixel(7, 8, withAlpha(red, 0x80));
    canvas.setPicture(picture);
    int picked = 0;
    canvas.OnColorPicked = [&] { ++picked; };
    canvas.Tool = PaintCanvas::ToolPicker;
    click(QPoint(7, 8));
    EXPECT_EQ(canvas.PaintColor, withAlpha(red, 0x80));
    EXPECT_EQ(picked, 1);
    // UpdateBrush is not called here, so picking has to rebuild the nib itself. The centre pixel
    // is read because the falling-off leaves the colour's own alpha, 0x80, unreduced there.
    EXPECT_EQ(canvas.nib().pixel(canvas.BrushSize / 2, canvas.BrushSize / 2), withAlpha(red, 0x80))
        << "the nib follows the picked colour";
    EXPECT_FALSE(canvas.Modified);
}

TEST_F(Canvas, StampBlendsAtThePaintColoursOpacity)
{
    canvas.Tool = PaintCanvas::ToolStamp;
    canvas.StampBitmap = filled(2, 2, black);
    canvas.StampSize = 2;
    // The bitmap itself is opaque, so only the alpha of PaintColor can make the stamp vanish.
    canvas.PaintColor = withAlpha(black, 0);
    click(QPoint(5, 5));
    EXPECT_EQ(at(canvas.picture(), 5, 5), white) << "a clear paint colour stamps nothing";
    canvas.PaintColor = black;
    click(QPoint(5, 5));
    // The 2 x 2 stamp starts at 5 - 1 = 4 and covers 4 and 5 in both directions. A count of 4 also
    // confirms that the clear click before it left nothing.
    EXPECT_EQ(countOf(canvas.picture(), black), 4);
    EXPECT_EQ(at(canvas.picture(), 4, 4), black);
}

TEST_F(Canvas, UndoAndRedoStepThroughThePaintedStates)
{
    canvas.Tool = PaintCanvas::ToolPen;
    EXPECT_FALSE(canvas.Undo()) << "nothing to undo";
    EXPECT_FALSE(canvas.Redo());
    const QImage blank = canvas.picture();
    click(QPoint(1, 1));
    const QImage onePoint = canvas.picture();
    click(QPoint(2, 2));
    EXPECT_EQ(canvas.history().undoCount(), 2);

    ASSERT_TRUE(canvas.Undo());
    EXPECT_EQ(canvas.picture(), onePoint);
    ASSERT_TRUE(canvas.Undo());
    EXPECT_EQ(canvas.picture(), blank);
    EXPECT_FALSE(canvas.CanUndo());
    ASSERT_TRUE(canvas.Redo());
    EXPECT_EQ(canvas.picture(), onePoint);

    // The state with two points is still waiting for redo at this moment; painting from the
    // one-point state must drop it, as it no longer follows from the picture.
    click(QPoint(3, 3));
    EXPECT_FALSE(canvas.CanRedo()) << "a new change empties the redo list";
}

TEST_F(Canvas, ToolsThatDoNotPaintKeepNoSnapshot)
{
    // The three tools share one canvas, so a snapshot kept by one of them would also show in the
    // passes after it. The check further tells that the fixture's setPicture keeps none.
    for (int tool : { PaintCanvas::ToolSelect, PaintCanvas::ToolPan, PaintCanvas::ToolPicker }) {
        canvas.Tool = tool;
        click(QPoint(4, 4));
        EXPECT_FALSE(canvas.CanUndo()) << tool;
    }
}

TEST(PaintHistory, TheTwentySecondSnapshotEmptiesTheHistoryFirst)
{
    PaintHistory history;
    QImage picture = filled(2, 2, white);
    for (int i = 0; i < 21; ++i)
        history.SaveUndo(picture);
    // The limit is checked before adding: the 21st call finds 20 snapshots, which is not more than
    // 20, and adds its own.
    EXPECT_EQ(history.undoCount(), 21);
    QImage current = picture;
    // Undo moves one state across, leaving 20 to undo and 1 to redo. That brings the history back
    // to just below the point of clearing.
    ASSERT_TRUE(history.Undo(current));
    EXPECT_EQ(history.redoCount(), 1);
    history.SaveUndo(picture); // 20 kept: no clearing yet
    EXPECT_EQ(history.undoCount(), 21);
    EXPECT_EQ(history.redoCount(), 0);

    history.SaveUndo(picture);
    // This call finds 21 snapshots, empties both lists and then adds its own, so 1 is left and not
    // 0.
    EXPECT_EQ(history.undoCount(), 1) << "more than 20 were kept: both lists were emptied first";
}

TEST(PaintCanvasPlacement, ASmallerPictureStaysCentredAtEveryZoom)
{
    PaintCanvas canvas;
    canvas.setViewSize(QSize(300, 200));
    canvas.setPicture(filled(50, 40, white));
    // Even at 3.5 the picture measures 175 x 140 and fits into 300 x 200. The expected offset is
    // then (125 / 2, 60 / 2) = (62, 30), rounded down by whole-number division.
    for (double scale : { 1.0, 2.0, 3.5 }) {
        canvas.setScale(scale);
        const QSize shown = canvas.onScreenSize();
        EXPECT_EQ(canvas.offset(), QPoint((300 - shown.width()) / 2, (200 - shown.height()) / 2)) << scale;
    }
}

TEST(PaintCanvasPlacement, ALargerPictureScrollsWithoutBound)
{
    PaintCanvas canvas;
    canvas.setViewSize(QSize(100, 100));
    canvas.setPicture(filled(400, 300, white));
    // The middle of the picture minus half the view: 200 - 50 = 150 and 150 - 50 = 100. The offset
    // is the same pair with its sign turned.
    EXPECT_EQ(canvas.scrollPosition(), QPoint(150, 100)) << "a new picture is centred on its middle";
    EXPECT_EQ(canvas.offset(), QPoint(-150, -100));
    canvas.ScrollBy(-1000, 0);
    // The position goes from 150 to -850 and is not held at 0, so the picture's left edge lies at
    // 850, far outside the 100 wide view.
    EXPECT_EQ(canvas.offset(), QPoint(850, -100));
    canvas.Tool = PaintCanvas::ToolPan;
    canvas.ScrollTo(0, 0);
    canvas.mouseDown(Qt::LeftButton, QPoint(50, 50));
    canvas.mouseMove(Qt::LeftButton, QPoint(40, 30));
    canvas.mouseUp();
    // The mouse moved by (-10, -20), and the position moves the opposite way from (0, 0), which
    // keeps the grabbed pixel under the mouse.
    EXPECT_EQ(canvas.scrollPosition(), QPoint(10, 20)) << "panning drags the picture with the mouse";
}

TEST(PaintCanvasPlacement, ThePictureUnderAViewPointFollowsScale)
{
    PaintCanvas canvas;
    canvas.setViewSize(QSize(100, 100));
    canvas.setPicture(filled(100, 100, white));
    canvas.setScale(2);
    // Scrolling comes after scaling, so the origin is known whatever the change of scale did to
    // the position.
    canvas.ScrollTo(0, 0);
    // 9 / 2 = 4.5 and 21 / 2 = 10.5 go down to 4 and 10: at scale 2 a picture pixel covers two
    // view pixels, and both must lead to it.
    EXPECT_EQ(canvas.pictureAt(QPoint(9, 21)), QPoint(4, 10));
}

TEST(ZarnPaint, ScrollBarsShowTheOnScreenSizeOnlyWhereThePictureIsLarger)
{
    TZarnPaint view;
    view.resize(200, 150);
    // Qt holds back the resize event of a hidden widget until it is shown, so the view gets its
    // real size only here.
    view.show();
    view.canvas().setPicture(filled(100, 400, white));
    view.canvas().setScale(1);
    EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QScrollBar *bar = view.verticalScrollBar();
    // A scroll bar's range ends one page before the end of the content, so maximum and page step
    // together give the full length, here 400.
    EXPECT_EQ(bar->maximum() + bar->pageStep(), 400);
    EXPECT_EQ(bar->value(), view.canvas().scrollPosition().y());

    view.canvas().setScale(2);
    EXPECT_EQ(bar->maximum() + bar->pageStep(), 800);
    // The picture is now 200 wide, as wide as the whole widget, but the vertical bar takes part of
    // that width, so it no longer fits.
    EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(ZarnPaint, TheWidgetKeepsTellingTheHostOfChanges)
{
    // The canvas is shared so that it outlives the widget made below.
    auto canvas = std::make_shared<PaintCanvas>();
    canvas->setPicture(filled(20, 20, white));
    int hostChanges = 0;
    // The callback is set before the widget exists, so the widget has to pass the call on to it
    // while adding its own signal.
    canvas->OnPaintChange = [&] { ++hostChanges; };
    {
        TZarnPaint view(canvas, nullptr);
        int widgetChanges = 0;
        QObject::connect(&view, &TZarnPaint::paintChanged, [&] { ++widgetChanges; });
        canvas->Tool = PaintCanvas::ToolPen;
        // The widget gives the canvas its own view size, so the 20 x 20 picture need not start at
        // (0, 0). Adding the offset makes sure that the press hits picture pixel (2, 2).
        canvas->mouseDown(Qt::LeftButton, canvas->offset() + QPoint(2, 2));
        canvas->mouseUp();
        EXPECT_EQ(hostChanges, 1);
        EXPECT_EQ(widgetChanges, 1);
    }
    canvas->mouseDown(Qt::LeftButton, canvas->offset() + QPoint(3, 3));
    canvas->mouseUp();
    EXPECT_EQ(hostChanges, 2) << "the host's callback is given back when the widget goes";
}
