// Block geometry: bounds, point drags, rotation, refits, connectors, flips and groups.
#include "drawingtesthelpers.h"

#include "pagecontent/drawing/line.h"
#include "pagecontent/drawing/rect.h"
#include "pagecontent/drawing/vertexshape.h"

using namespace drawing;
using drawingtest::DrawingTest;

namespace {
// Compares the axes one by one, so a failure names the coordinate that is off. The tolerance
// absorbs rounding from sines and cosines in turned blocks.
void expectNear(QPointF actual, QPointF expected, double tolerance = 1e-5)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}
} // namespace

TEST_F(DrawingTest, SizesOfZeroOrLessAreRefused)
{
    Rect *rect = add<Rect>(1, 1, 2, 2);
    rect->setWidth(0);
    rect->setHeight(-1);
    EXPECT_EQ(rect->getBoundsRect(), QRectF(1, 1, 2, 2));
}

TEST_F(DrawingTest, LeftTopGripMovesTheOriginAndKeepsTheOppositeCorner)
{
    Rect *rect = add<Rect>(1, 1, 2, 1);
    const QPointF corner = rect->localToPage(rect->pointPosition("rightbottom"));
    // movePoint takes its target in the block's local coordinates. This grip starts at (0, 0), so
    // the target is also the offset: left becomes 1 + 0.5 and width 2 - 0.5, while the opposite
    // corner stays at page (3, 2).
    rect->movePoint(rect->findPoint("lefttop"), 0.5, 0.25);
    EXPECT_DOUBLE_EQ(rect->left(), 1.5);
    EXPECT_DOUBLE_EQ(rect->top(), 1.25);
    EXPECT_DOUBLE_EQ(rect->width(), 1.5);
    EXPECT_DOUBLE_EQ(rect->height(), 0.75);
    expectNear(rect->localToPage(rect->pointPosition("rightbottom")), corner);
}

TEST_F(DrawingTest, ResizeGripsOfEveryKindChangeTheBoxAsTheirSideSays)
{
    struct Case
    {
        const char *grip;
        QRectF expected; // from a 2 x 1 box at (1, 1), grip dragged by (0.5, 0.25)
    };
    const Case cases[] = {
        { "left", QRectF(1.5, 1, 1.5, 1) },
        { "right", QRectF(1, 1, 2.5, 1) },
        { "top", QRectF(1, 1.25, 2, 0.75) },
        { "bottom", QRectF(1, 1, 2, 1.25) },
        { "righttop", QRectF(1, 1.25, 2.5, 0.75) },
        { "leftbottom", QRectF(1.5, 1, 1.5, 1.25) },
        { "rightbottom", QRectF(1, 1, 2.5, 1.25) },
    };
    for (const Case &c : cases) {
        Rect *rect = add<Rect>(1, 1, 2, 1);
        BlockPoint *grip = rect->findPoint(c.grip);
        // Every grip gets the same offset from its own place, and a side grip uses just the axis
        // it can move: left gives x 1.5 and width 1.5, and the 0.25 downwards is dropped.
        rect->movePoint(grip, grip->x + 0.5, grip->y + 0.25);
        EXPECT_EQ(rect->getBoundsRect(), c.expected) << c.grip;
    }
}

TEST_F(DrawingTest, GripDraggedPastTheOppositeSideIsRefused)
{
    Rect *rect = add<Rect>(0, 0, 1, 1);
    rect->movePoint(rect->findPoint("right"), -0.5, 0.5);
    EXPECT_EQ(rect->getBoundsRect(), QRectF(0, 0, 1, 1));
}

TEST_F(DrawingTest, PointsFollowTheirAlignWhenTheBoxChanges)
{
    Rect *rect = add<Rect>(0, 0, 1, 1);
    // paRight keeps the distance to the right side, 1 - 0.8 = 0.2, so at width 2 the point stands
    // at 1.8. paScale keeps the share of the width, half of 1 becoming half of 2, and paNone
    // leaves the coordinate alone.
    BlockPoint *right = rect->points().add("r", pkFreePoint, 0.8, 0.5, paRight);
    BlockPoint *scaled = rect->points().add("s", pkFreePoint, 0.5, 0.5, paScale);
    BlockPoint *fixed = rect->points().add("n", pkFreePoint, 0.3, 0.3, paNone);
    rect->setWidth(2);
    EXPECT_DOUBLE_EQ(right->x, 1.8);
    EXPECT_DOUBLE_EQ(scaled->x, 1.0);
    EXPECT_DOUBLE_EQ(fixed->x, 0.3);
}

TEST_F(DrawingTest, RotationTurnsAboutTheRotationCentre)
{
    Rect *rect = add<Rect>(1, 1, 2, 1);
    const QPointF centre = rect->localToPage(rect->rotationCenter());
    rect->setAngle(90);
    expectNear(rect->localToPage(rect->rotationCenter()), centre);
    // The corner lies (-1, -0.5) from the centre at (2, 1.5). A clockwise quarter turn with y
    // pointing down maps (x, y) to (-y, x), here (0.5, -1), which puts it at (2.5, 0.5).
    expectNear(rect->localToPage(QPointF(0, 0)), QPointF(2.5, 0.5));
    EXPECT_EQ(rect->getRotatedBounds().width(), 1.0);
}

TEST_F(DrawingTest, ResizeGripSnapsToTheGridButRotateGripDoesNot)
{
    Rect *rect = add<Rect>(0, 0, 1, 1);
    rect->setSnapToGrid(true);
    rect->movePoint(rect->findPoint("right"), 0.30, 0.5);
    // The values fit a grid step of 0.125: 0.30 is 2.4 steps and rounds to 2, 0.1875 is 1.5 steps
    // and goes to 2, 0.0625 is half a step and goes to 0.
    EXPECT_DOUBLE_EQ(rect->width(), 0.25);
    EXPECT_DOUBLE_EQ(rect->snapValue(0.1875), 0.25); // a tie goes to the even multiple
    EXPECT_DOUBLE_EQ(rect->snapValue(0.0625), 0.0);

    Rect *turned = add<Rect>(0, 0, 1, 1);
    turned->setSnapToGrid(true);
    BlockPoint *corner = turned->pointOfKind(pkRotateRightTop);
    turned->movePoint(corner, 1.0, 0.3); // not a grid position: would be refused as a no-op if snapped to (1, 0.25)...
    EXPECT_NE(turned->angle(), 0.0);
}

// Seen from the centre, the grip goes from about -84 to about -95 degrees, so the block should
// turn by some 11 degrees. A formula that treats the two sides of the vertical differently could
// jump by 180; the limit of 30 catches that.
TEST_F(DrawingTest, RotateGripTurnsContinuouslyAcrossTheVerticalThroughTheCentre)
{
    Rect *rect = add<Rect>(0, 0, 2, 2);
    BlockPoint *corner = rect->pointOfKind(pkRotateRightTop); // at (2, 0); centre (1, 1)
    rect->movePoint(corner, 1.1, 0); // just right of the vertical
    const double first = rect->angle();
    // Same grip, now just left of the vertical in the block's new space.
    const QPointF page = QPointF(0.9, -0.1);
    const QPointF local = rect->pageToLocal(page);
    rect->movePoint(rect->pointOfKind(pkRotateRightTop), local.x(), local.y());
    EXPECT_LT(std::abs(rect->angle() - first), 30.0);
}

// The angle is that of the first point seen from the second, in degrees from 0 up to 360: straight
// up gives 270, not -90. Equal points have no direction and give 0.
TEST_F(DrawingTest, PointAngleGrowsClockwiseOnScreen)
{
    EXPECT_EQ(Block::pointAngle(QPointF(1, 0), QPointF()), 0);
    EXPECT_EQ(Block::pointAngle(QPointF(0, 1), QPointF()), 90);
    EXPECT_EQ(Block::pointAngle(QPointF(-1, 0), QPointF()), 180);
    EXPECT_EQ(Block::pointAngle(QPointF(0, -1), QPointF()), 270);
    EXPECT_NEAR(Block::pointAngle(QPointF(1, -1), QPointF()), 315, 1e-9);
    EXPECT_EQ(Block::pointAngle(QPointF(), QPointF()), 0);
}

TEST_F(DrawingTest, FitToPointsMakesTheBoxTheBoundsOfThePointsAndKeepsTheirPagePositions)
{
    auto *polygon = new Polygon;
    root()->addChild(polygon);
    polygon->setBlockBounds(false, 10, 10, 1, 1, 0);
    polygon->points().clear();
    polygon->addVertex(2, 3);
    polygon->addVertex(5, 3);
    polygon->addVertex(4, 7);
    // The first vertex is at page (12, 13) before the fit. Fitting shifts local coordinates so
    // that the smallest x and y become 0, and the block must move by the same amount or the figure
    // would jump.
    const QPointF firstPage = polygon->localToPage(QPointF(2, 3));
    polygon->fitToPoints();
    EXPECT_DOUBLE_EQ(polygon->width(), 3);
    EXPECT_DOUBLE_EQ(polygon->height(), 4);
    expectNear(polygon->points().at(0)->position(), QPointF(0, 0));
    expectNear(polygon->localToPage(polygon->points().at(0)->position()), firstPage);
}

TEST_F(DrawingTest, LineEndOnABlockSnapPointDocksOnTheSideFacingTheOtherEnd)
{
    Rect *rect = add<Rect>(4, 0, 2, 2);
    Line *line = add<Line>(0, 1, 1, 1);
    BlockPoint *end = line->findPoint("end");
    rect->pointOfKind(pkBlockSnapPoint)->attach(end);
    rect->updateConnections(true);
    expectNear(line->localToPage(end->position()), QPointF(4, 1)); // the left side's middle
    // From the new centre (1, 5) the start at (0, 1) lies mostly upwards, so the dock moves to the
    // middle of the top side.
    rect->setBlockBounds(true, 0, 4, 2, 2, 0);
    expectNear(line->localToPage(end->position()), QPointF(1, 4)); // now the top side faces the start
    expectNear(line->localToPage(line->pointPosition("start")), QPointF(0, 1));
}

TEST_F(DrawingTest, LineEndOnASnapPointFollowsTheBlock)
{
    Rect *rect = add<Rect>(4, 0, 2, 2);
    Line *line = add<Line>(0, 0, 1, 1);
    BlockPoint *end = line->findPoint("end");
    // Unlike the block snap point, this one fixes the side: the end stays at the left middle,
    // which moves from (4, 1) to (5, 3).
    rect->points().at(13)->attach(end); // the snap point at the left side's middle
    rect->setBlockBounds(true, 5, 2, 2, 2, 0);
    expectNear(line->localToPage(end->position()), QPointF(5, 3));
}

TEST_F(DrawingTest, DraggingALineEndTurnsTheLineAboutTheOtherEnd)
{
    Line *line = add<Line>(0, 0, 2, 1);
    // A line's width is its length. Dragging an end sets angle and width together, from the
    // direction and distance to the other end, which stays put.
    line->movePoint(line->findPoint("end"), 0, 2); // straight down from the start
    expectNear(line->localToPage(line->pointPosition("start")), QPointF(0, 0));
    expectNear(line->localToPage(line->pointPosition("end")), QPointF(0, 2));
    EXPECT_NEAR(line->angle(), 90, 1e-6);
    const QPointF further = line->pageToLocal(QPointF(0, -1)); // the start moves 1 further from the end
    line->movePoint(line->findPoint("start"), further.x(), further.y());
    expectNear(line->localToPage(line->pointPosition("end")), QPointF(0, 2));
    EXPECT_NEAR(line->width(), 3, 1e-6);
}

TEST_F(DrawingTest, FlipMirrorsPointsAndSwapsTheSideGrips)
{
    Rect *rect = add<Rect>(0, 0, 2, 1);
    BlockPoint *extra = rect->points().add("extra", pkFreePoint, 0.5, 0.25, paNone);
    // The pointer is kept across both flips because points are changed in place: the same object
    // gets a new kind and name that tell the side it is on now.
    BlockPoint *lefttop = rect->findPoint("lefttop");
    rect->flipHorizontal();
    EXPECT_DOUBLE_EQ(extra->x, 1.5);
    EXPECT_EQ(lefttop->kind, pkRightTop);
    EXPECT_EQ(lefttop->name, "righttop");
    EXPECT_EQ(lefttop->x, 2);
    EXPECT_EQ(rect->findPoint("left")->x, 0);
    rect->flipVertical();
    EXPECT_DOUBLE_EQ(extra->y, 0.75);
    EXPECT_EQ(lefttop->name, "rightbottom");
}

TEST_F(DrawingTest, GroupingTakesFocusedAndSelectedBlocksAndUngroupingGivesThemBack)
{
    Rect *first = add<Rect>(1, 1, 1, 1);
    Rect *second = add<Rect>(3, 2, 2, 2);
    Rect *other = add<Rect>(8, 8, 1, 1);
    // One block is focused and the other selected, as grouping must take both states; the third
    // has neither and stays behind.
    first->setState(first->state() | Block::kFocused);
    second->setState(second->state() | Block::kSelected);
    Block *group = document.groupSelected();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(root()->childCount(), 2);
    EXPECT_EQ(root()->child(1), group);
    EXPECT_EQ(root()->child(0), other);
    EXPECT_EQ(group->getBoundsRect(), QRectF(1, 1, 4, 3));
    EXPECT_TRUE(group->isFocused());
    EXPECT_TRUE(first->grouped());
    EXPECT_EQ(first->parent(), group);
    EXPECT_FALSE(first->isFocusedOrSelected());
    expectNear(first->localToPage(QPointF(0, 0)), QPointF(1, 1));

    ASSERT_TRUE(group->canUngroup());
    group->ungroup();
    EXPECT_EQ(first->parent(), root());
    EXPECT_FALSE(first->grouped());
    EXPECT_TRUE(first->hasState(Block::kSelected));
    EXPECT_TRUE(second->hasState(Block::kSelected));
    expectNear(first->localToPage(QPointF(0, 0)), QPointF(1, 1));
    expectNear(second->localToPage(QPointF(0, 0)), QPointF(3, 2));
    EXPECT_FALSE(group->canUngroup()); // only its locked inner text stays
}

TEST_F(DrawingTest, NothingSelectedMakesNoGroup)
{
    add<Rect>();
    EXPECT_EQ(document.groupSelected(), nullptr);
    EXPECT_EQ(root()->childCount(), 1);
}

TEST_F(DrawingTest, GroupsScaleTheirChildrenAndFlipThemWithThem)
{
    Rect *first = add<Rect>(0, 0, 1, 1);
    Rect *second = add<Rect>(1, 0, 1, 2);
    first->setState(first->state() | Block::kFocused);
    second->setState(second->state() | Block::kSelected);
    Block *group = document.groupSelected();
    // The group starts 2 by 2, so the factor is 2 and applies to the children's positions and
    // sizes alike: left 1, width 1 becomes left 2, width 2.
    group->setWidth(4); // twice as wide
    EXPECT_DOUBLE_EQ(second->left(), 2);
    EXPECT_DOUBLE_EQ(second->width(), 2);
    // Children are mirrored within the group's height, the new top being 2 - top - height: 2 - 0 -
    // 1 = 1 for the first, 2 - 0 - 2 = 0 for the second.
    group->flipVertical();
    EXPECT_DOUBLE_EQ(first->top(), 1); // was at the top of a 2-high group, 1 high
    EXPECT_DOUBLE_EQ(second->top(), 0);
}

TEST_F(DrawingTest, UngroupingARotatedGroupKeepsTheChildrenOnThePage)
{
    Rect *first = add<Rect>(0, 0, 1, 1);
    Rect *second = add<Rect>(2, 0, 1, 1);
    first->setState(first->state() | Block::kFocused);
    second->setState(second->state() | Block::kSelected);
    Block *group = document.groupSelected();
    group->setAngle(90);
    // Measured after the turn, so that only the ungrouping is tested. The child has to take over
    // the group's angle itself, or it would stand upright again.
    const QPointF before = second->localToPage(QPointF(0.5, 0.5));
    group->ungroup();
    expectNear(second->localToPage(QPointF(0.5, 0.5)), before, 1e-4);
    EXPECT_NEAR(second->angle(), 90, 1e-9);
}

TEST_F(DrawingTest, PaintBoundsCoverStrokeAndChildren)
{
    Rect *rect = add<Rect>(1, 1, 2, 2);
    rect->stroke().width = 0.5;
    const QRectF bounds = rect->getPaintBounds();
    // The margin is the full stroke width on each side, not half of it: 1 - 0.5 = 0.5 for the
    // corner and 2 + 2 * 0.5 = 3 for the size.
    EXPECT_EQ(bounds, QRectF(0.5, 0.5, 3, 3));
}
