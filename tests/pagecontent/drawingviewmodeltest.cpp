// The drawing view's headless pieces: geometry, rulers, scrolling, wheel steps, merged repaints, grips, undo.
#include "pagecontent/drawing/drawingcontent.h"
#include "pagecontent/drawing/drawinghistory.h"
#include "pagecontent/drawing/gripgeometry.h"
#include "pagecontent/drawing/rect.h"
#include "pagecontent/drawing/repaintqueue.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawing/viewgeometry.h"
#include "pagecontent/drawing/wheelsteps.h"
#include "platform/clock/fakeclock.h"

#include <functional>
#include <gtest/gtest.h>

using namespace drawing;

namespace {

// Feeds numbers, rectangles and bytes straight to the classes behind the drawing view and compares
// what they give back, so no window is opened. The geometry tests start from geometryOf, which
// sets paper and client size first and then resets the scroll, since the starting scroll depends
// on both paper and view kind. The wheel and repaint tests keep one object over several calls,
// because what it carries from call to call is the point. The undo tests call saveUndo before a
// change, as a snapshot holds the state that undo returns to.
ViewGeometry geometryOf(UnitType unit, double scale, TViewKind kind = vkPage, QSizeF paper = QSizeF(8.27, 11.69),
    QSize client = QSize(400, 300))
{
    ViewGeometry geometry;
    geometry.update({ unit, scale, true, kind }, paper, client);
    geometry.resetScroll();
    return geometry;
}

QStringList majorLabels(const ViewGeometry &geometry, int count)
{
    QStringList labels;
    for (const auto &tick : geometry.rulerTicks(Qt::Horizontal, 2000)) {
        if (tick.major && labels.size() < count)
            labels << tick.label;
    }
    return labels;
}

} // namespace

TEST(DrawingViewGeometry, RulerStepIsTheFirstWholeStepOverFortyNinePixels)
{
    struct Case
    {
        UnitType unit;
        double scale;
        double step;
    } const cases[] = {
        { Pixel, 49, 2 }, // one unit is 49 pixels: not enough
        { Pixel, 1.35, 30 }, // 37 units are the first over 49 pixels, taken down to tens
        { Pixel, 1, 50 }, { Inch, 1, 1 }, // 96 pixels
        { Centimeter, 30 / (96 / 25.4), 10 }, // a millimetre is 30 pixels: a centimetre step
        { Millimeter, 1, 10 }, // 14 mm is the first over 49 pixels, taken down to tens
    };
    // Taking a count down to tens can leave a step below the limit: at 1.35, 36 units are 48.6
    // pixels and 37 are 49.95, and the step of 30 is only 40.5. A count under ten, such as 2 at
    // scale 49, stays as it is.
    for (const Case &c : cases)
        EXPECT_EQ(geometryOf(c.unit, c.scale).rulerStep(), c.step) << c.unit << " at " << c.scale;
}

TEST(DrawingViewGeometry, CentimetreRulersCountCentimetresFromThePaper)
{
    // The scale cancels the 96 / 25.4 pixels of a millimetre, so one is 30 pixels. The paper is
    // given in millimetres while the labels count centimetres: a step of 10 reads as 1.
    const ViewGeometry geometry = geometryOf(Centimeter, 30 / (96 / 25.4), vkBlank, QSizeF(210, 297));
    EXPECT_EQ(majorLabels(geometry, 3), (QStringList { "0", "1", "2" }));
    const auto ticks = geometry.rulerTicks(Qt::Horizontal, 2000);
    ASSERT_GE(ticks.size(), 5u);
    EXPECT_EQ(ticks[0].pixel, ViewGeometry::kRulerPixels);
    EXPECT_EQ(ticks[4].pixel, ViewGeometry::kRulerPixels + 300) << "four ticks to the centimetre";
}

TEST(DrawingViewGeometry, ANewViewShowsThePapersCornerBelowAndRightOfTheRulers)
{
    for (TViewKind kind : { vkPage, vkBlank }) {
        const ViewGeometry geometry = geometryOf(Inch, 1, kind);
        EXPECT_EQ(geometry.documentToScreen(QPointF(0, 0)), QPoint(18, 18)) << kind;
        EXPECT_EQ(geometry.documentToScreen(QPointF(1, 2)), QPoint(18 + 96, 18 + 192)) << kind;
        const QPointF back = geometry.screenToDocument(QPointF(18 + 48, 18 + 96));
        EXPECT_NEAR(back.x(), 0.5, 1e-9) << kind;
        EXPECT_NEAR(back.y(), 1.0, 1e-9) << kind;
    }
    const ViewGeometry page = geometryOf(Inch, 1, vkPage);
    // A page view leaves one paper's width and height free on each side, so its extent is three
    // papers each way and the paper starts one in. A blank view starts at 0.
    EXPECT_EQ(page.extent(), QSizeF(3 * 8.27, 3 * 11.69));
    EXPECT_EQ(page.paperOrigin(), QPointF(8.27, 11.69));
    EXPECT_EQ(geometryOf(Inch, 1, vkBlank).paperOrigin(), QPointF(0, 0));
}

TEST(DrawingViewGeometry, ScrollingStaysWithinTheExtent)
{
    ViewGeometry page = geometryOf(Pixel, 1, vkPage, QSizeF(500, 400), QSize(218, 118)); // view 200 x 100
    const double maxX = 1500 - 200;
    struct Step
    {
        double distance;
        double expectedX;
    } const steps[] = {
        { 0, 500 }, // stays
        { 25, 525 },
        { ViewGeometry::kScrollPage, 725 },
        { -ViewGeometry::kScrollPage, 525 },
        { ViewGeometry::kScrollEnd, maxX },
        { 1e9, maxX },
        { -ViewGeometry::kScrollEnd, 0 },
        { -5, 0 },
    };
    // The steps share one geometry, so each starts where the last one ended: 500 + 25 = 525, a
    // page of 200 gives 725, a page back 525. Distances past either end stop at 1300 or 0.
    for (const Step &step : steps) {
        page.scrollBy(Qt::Horizontal, step.distance);
        EXPECT_DOUBLE_EQ(page.scroll().x(), step.expectedX) << step.distance;
    }
    page.scrollTo(Qt::Vertical, 12345);
    EXPECT_DOUBLE_EQ(page.scroll().y(), 123.45);
    const auto bar = page.scrollBar(Qt::Vertical);
    EXPECT_TRUE(bar.visible);
    // The bar counts in hundredths: three papers of 400 make 1200, or 120000, and the 100 visible
    // make a page of 10000. The maximum is the whole extent, not the extent less a page.
    EXPECT_EQ(bar.maximum, 120000);
    EXPECT_EQ(bar.page, 10000);
    EXPECT_EQ(bar.position, 12345);

    // A blank sheet smaller than the view does not scroll at all.
    ViewGeometry blank = geometryOf(Pixel, 1, vkBlank, QSizeF(100, 50), QSize(418, 318));
    // The extent grows to the view, 418 - 18 by 318 - 18, so there is no range left to scroll, and
    // scrollBy returns false because nothing moved.
    EXPECT_EQ(blank.extent(), QSizeF(400, 300));
    EXPECT_FALSE(blank.scrollBy(Qt::Horizontal, ViewGeometry::kScrollEnd));
    EXPECT_DOUBLE_EQ(blank.scroll().x(), 0);
    EXPECT_FALSE(blank.scrollBar(Qt::Horizontal).visible);
}

TEST(DrawingViewGeometry, AViewWithoutZoomConvertsNothing)
{
    const ViewGeometry geometry = geometryOf(Inch, 0);
    EXPECT_EQ(geometry.pixelsToUnits(10), 0);
    EXPECT_EQ(geometry.documentToScreen(QPointF(3, 4)), QPoint(0, 0));
    EXPECT_EQ(geometry.rulerStep(), 1) << "no endless count at a zero zoom";
}

TEST(DrawingViewWheel, ANotchIsOneStepAndSmallDeltasAddUp)
{
    struct Case
    {
        int lines;
        std::vector<int> deltas;
        std::vector<int> directions;
    } const cases[] = {
        { 0, { 120, -120 }, { 1, -1 } }, // no setting counts as one line
        { 1, { 120, 240, 60 }, { 1, 1, 0 } }, // only the direction counts
        { 3, { 40, 39, 1, -40 }, { 1, 0, 1, -1 } },
        { 121, { 120, 60, 60 }, { 1, 0, 1 } }, // 120 div 121 is 0: a notch is a step, never a division by 0
        { -1, { 30, 30, 30, 30 }, { 0, 0, 0, 1 } }, // a page per notch: a touchpad's quarter notches add up
    };
    for (const Case &c : cases) {
        WheelSteps wheel;
        std::vector<int> directions;
        for (int delta : c.deltas)
            directions.push_back(wheel.add(delta, c.lines));
        EXPECT_EQ(directions, c.directions) << "lines per notch " << c.lines;
    }
}

TEST(DrawingViewWheel, TurningTheWheelBackDropsWhatWasLeft)
{
    WheelSteps wheel;
    EXPECT_EQ(wheel.add(100, 1), 0);
    EXPECT_EQ(wheel.add(-100, 1), 0);
    // The -100 dropped the 100 turned before it and started its own sum, so -20 completes -120.
    // Had the two been added up, the sum would be only -20 here and give no step.
    EXPECT_EQ(wheel.add(-20, 1), -1);
}

TEST(DrawingViewRepaints, QueuedRectanglesMergeIntoOneRender)
{
    RepaintQueue queue;
    // True comes back for a request that finds the queue empty and false while others wait, so the
    // caller posts one message however many requests follow.
    EXPECT_TRUE(queue.requestRect(QRect(10, 10, 20, 20))) << "the first request posts the message";
    EXPECT_FALSE(queue.requestRect(QRect(100, 50, 10, 10)));
    EXPECT_FALSE(queue.requestRect(QRect(40, 200, 5, 5)));
    const RepaintQueue::Batch batch = queue.takeBatch();
    EXPECT_FALSE(batch.full);
    // The copies keep their exact rectangles in the order asked for. The widening goes into the
    // clip alone: 10 x 10 at (100, 50) becomes 14 x 14 at (98, 48), while the first rectangle
    // stays as it is.
    EXPECT_EQ(batch.copies, (QVector<QRect> { QRect(10, 10, 20, 20), QRect(100, 50, 10, 10), QRect(40, 200, 5, 5) }));
    const QRegion expected = QRegion(10, 10, 20, 20) + QRect(98, 48, 14, 14) + QRect(38, 198, 9, 9);
    EXPECT_EQ(batch.clip, expected) << "every rectangle after the first widened by two pixels";
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_TRUE(queue.takeBatch().isEmpty());
}

TEST(DrawingViewRepaints, AFullRequestAmongThemMakesOneFullRepaint)
{
    RepaintQueue queue;
    queue.requestRect(QRect(0, 0, 5, 5));
    EXPECT_FALSE(queue.requestAll());
    queue.requestRect(QRect(9, 9, 5, 5));
    const RepaintQueue::Batch batch = queue.takeBatch();
    EXPECT_TRUE(batch.full);
    EXPECT_TRUE(batch.copies.isEmpty());
}

TEST(DrawingViewRepaints, ManyRequestsAreAllKept)
{
    RepaintQueue queue;
    for (int i = 0; i < 500; ++i)
        queue.requestRect(QRect(i, 0, 1, 1));
    const RepaintQueue::Batch batch = queue.takeBatch();
    EXPECT_FALSE(batch.full);
    EXPECT_EQ(batch.copies.size(), 500);
    EXPECT_TRUE(batch.clip.contains(QPoint(499, 0)));
}

TEST(DrawingEditorGrips, GripAreaFollowsTheArrowPictures)
{
    const double pixel = 0.01;
    const QPointF point(1, 1);
    const QRectF proposed(0.94, 0.94, 0.12, 0.12);
    struct Case
    {
        PointKind kind;
        bool hotArrow;
        QRectF area;
    } const cases[] = {
        { pkLeft, false, QRectF(0.96, 0.96, 0.08, 0.08) }, // GripSize 8: +-4 pixels
        { pkRotateCenter, false, QRectF(0.96, 0.96, 0.08, 0.08) },
        { pkLeft, true, QRectF(0.89, 0.945, 0.11, 0.11) }, // left of the point, 11 x 11 pixels
        { pkRightBottom, true, QRectF(1, 1, 0.11, 0.11) },
        { pkRotateLeftTop, true, QRectF(0.89, 0.89, 0.11, 0.11) },
        { pkRotateCenter, true, proposed }, // the model's +-6 pixels
        { pkFreePoint, true, proposed },
    };
    // An arrow picture touches the point instead of being centred on it. A left arrow ends at x =
    // 1 and starts at 1 - 0.11 = 0.89, and is centred in height at 1 - 0.055 = 0.945; a corner
    // arrow meets the point with its own corner. pkRotateCenter keeps the proposed area with
    // arrows on but takes the grip size with them off.
    for (const Case &c : cases) {
        const QRectF area = GripGeometry::gripArea(c.kind, point, proposed, c.hotArrow, 8, pixel);
        EXPECT_NEAR(area.left(), c.area.left(), 1e-9) << c.kind << c.hotArrow;
        EXPECT_NEAR(area.top(), c.area.top(), 1e-9) << c.kind << c.hotArrow;
        EXPECT_NEAR(area.width(), c.area.width(), 1e-9) << c.kind << c.hotArrow;
        EXPECT_NEAR(area.height(), c.area.height(), 1e-9) << c.kind << c.hotArrow;
    }
}

TEST(DrawingEditorGrips, LooksAndSizes)
{
    using GripGeometry::GripLook;
    EXPECT_EQ(GripGeometry::lookOf(pkTop, false), GripLook::Square);
    EXPECT_EQ(GripGeometry::lookOf(pkTop, true), GripLook::ResizePicture);
    EXPECT_EQ(GripGeometry::lookOf(pkRotateRightTop, false), GripLook::WideCircle);
    EXPECT_EQ(GripGeometry::lookOf(pkRotateRightTop, true), GripLook::RotatePicture);
    EXPECT_EQ(GripGeometry::lookOf(pkTopRotate, true), GripLook::Square);
    EXPECT_EQ(GripGeometry::lookOf(pkBlockPoint, true), GripLook::Diamond);
    EXPECT_EQ(GripGeometry::lookOf(pkSnapPoint, false), GripLook::Nothing);
    EXPECT_EQ(GripGeometry::clampGripSize(0), 1);
    EXPECT_EQ(GripGeometry::clampGripSize(25), 10);
    EXPECT_EQ(GripGeometry::clampGripSize(7), 7);
}

namespace {

// The history is given content, so content has to be declared before it: members are built in this
// order and destroyed in reverse. Nothing here hands the clock over, yet its ticks decide whether
// saveUndo keeps a snapshot.
class DrawingUndo : public ::testing::Test
{
protected:
    Rect *addRect(const QString &blockName, double left)
    {
        auto *rect = new Rect;
        content.document().root()->addChild(rect);
        rect->setBlockBounds(false, left, 0, 1, 1, 0);
        rect->setBlockName(blockName);
        return rect;
    }
    int blockCount() const { return content.document().root()->childCount(); }

    FakeClock clock;
    DrawingContent content;
    DrawingHistory history { content };
};

} // namespace

TEST_F(DrawingUndo, ChangesWithinASecondAreOneStep)
{
    EXPECT_TRUE(history.saveUndo()) << "the first change is kept whatever the clock says";
    addRect("A", 0);
    clock.tick(500);
    EXPECT_FALSE(history.saveUndo());
    addRect("B", 1);
    EXPECT_EQ(history.snapshots().undoCount(), 1);
    // The one snapshot was taken before A, so undo removes both blocks. No snapshot was taken with
    // A and B together; undo itself has to keep the state it replaces for redo to bring back two.
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(blockCount(), 0) << "the second change's state is not kept apart";
    EXPECT_FALSE(history.canUndo());
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(blockCount(), 2);
}

TEST_F(DrawingUndo, UndoAndRedoWalkBothWays)
{
    for (int step = 0; step < 3; ++step) {
        // The three snapshots hold 0, 1 and 2 blocks. The full second after each change lets the
        // next snapshot be kept; a shorter wait would join two changes into one step.
        history.saveUndo();
        addRect(QStringLiteral("R%1").arg(step), step);
        clock.tick(1000);
    }
    EXPECT_TRUE(history.undo());
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(blockCount(), 1);
    EXPECT_TRUE(history.redo());
    EXPECT_TRUE(history.redo());
    EXPECT_EQ(blockCount(), 3);
    EXPECT_FALSE(history.redo());
    EXPECT_TRUE(history.undo());
    history.saveUndo();
    EXPECT_FALSE(history.canRedo()) << "a new snapshot drops what could be redone";
}

// Redo brings back exactly what an undo replaced, blocks, unit and paper alike, whether it is the newest step
// undone or one undone before others.
TEST_F(DrawingUndo, RedoBringsBackEachReplacedDrawingAsItWas)
{
    const std::function<void(BlockDocument &)> changes[] = {
        [](BlockDocument &document) { document.paper().setOrientation(Landscape); },
        [](BlockDocument &document) { document.setUnitType(Centimeter); },
        [](BlockDocument &document) { document.setPaperKind(A3); },
    };
    QList<QByteArray> states { content.document().writeDocumentStream() };
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(history.saveUndo());
        addRect(QStringLiteral("R%1").arg(step), step);
        changes[step](content.document());
        states.append(content.document().writeDocumentStream());
        clock.tick(1000);
    }
    for (int step = 3; step > 0; --step) {
        ASSERT_TRUE(history.undo());
        EXPECT_EQ(content.document().writeDocumentStream(), states[step - 1]) << "undo to state " << step - 1;
    }
    for (int step = 1; step <= 3; ++step) {
        ASSERT_TRUE(history.redo());
        EXPECT_EQ(content.document().writeDocumentStream(), states[step]) << "redo to state " << step;
        // The root has to point at the document that content holds now, whatever redo read the
        // blocks from.
        EXPECT_EQ(content.document().root()->document(), &content.document());
    }
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(content.document().writeDocumentStream(), states[2]) << "undo and redo again, each way twice";
}

TEST_F(DrawingUndo, TheThirtySecondChangeEmptiesTheHistory)
{
    for (int change = 0; change < 31; ++change) {
        ASSERT_TRUE(history.saveUndo());
        clock.tick(1000);
    }
    EXPECT_EQ(history.snapshots().undoCount(), 31);
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.redo());
    int raised = 0;
    // With 31 steps held, this call empties the history, runs the callback once and keeps just its
    // own snapshot, which leaves a count of 1 and nothing to redo.
    ASSERT_TRUE(history.saveUndo([&] { ++raised; }));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(history.snapshots().undoCount(), 1);
    EXPECT_FALSE(history.canRedo());
}

TEST_F(DrawingUndo, TheFocusedBlockIsFocusedAgainByItsName)
{
    Rect *keep = addRect("Keep", 0);
    history.saveUndo();
    addRect("Other", 2);
    // Focus is set after the snapshot was taken, so the snapshot cannot hold it; undo has to take
    // the name from the drawing it replaces and look for it among the restored blocks. Or'ing the
    // flag in keeps the other state flags.
    keep->setState(keep->state() | Block::kFocused);
    clock.tick(1000);
    ASSERT_TRUE(history.undo());
    Block *restored = content.document().root()->focusedBlock();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->blockName(), QStringLiteral("Keep"));
}

TEST(DrawingContent, BytesThatReadInNeitherFormAreKeptAndWrittenBack)
{
    const QByteArray garbage("TPF0\x08NotADrawing, really");
    DrawingContent content;
    EXPECT_FALSE(content.load(garbage));
    EXPECT_TRUE(content.isReadOnly());
    EXPECT_FALSE(content.notice().isEmpty());
    EXPECT_EQ(content.document().root()->childCount(), 0);
    // Saving hands back the bytes that were loaded and not the empty document, so a drawing that
    // cannot be read is not overwritten.
    EXPECT_EQ(content.save(), garbage);

    // Empty bytes load successfully, and that also clears the read-only state and the notice left
    // by the failed load.
    EXPECT_TRUE(content.load(QByteArray()));
    EXPECT_FALSE(content.isReadOnly());
    EXPECT_TRUE(content.notice().isEmpty());
}
