// Mouse handling through the root: selection, dragging, connectors, rubber band, edit modes and insert modes.
#include "drawingtesthelpers.h"

#include "pagecontent/drawing/ellipse.h"
#include "pagecontent/drawing/image.h"
#include "pagecontent/drawing/line.h"
#include "pagecontent/drawing/rect.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/drawing/vertexshape.h"

using namespace drawing;

namespace {
// Synthetic mouse events at page positions; the control pixel is the page position at 100 pixels per unit.
class DrawingMouse : public drawingtest::DrawingTest
{
protected:
    // Handlers get both page units and pixels, since some thresholds count in pixels: 1.03 units
    // become pixel 103.
    static QPoint pixelOf(double x, double y) { return QPoint(qRound(x / kPixel), qRound(y / kPixel)); }
    void press(double x, double y, ShiftState shift = 0, MouseButton button = mbLeft)
    {
        root()->mouseDown(button, shift | ssLeft, x, y, pixelOf(x, y));
    }
    void move(double x, double y, ShiftState shift = ssLeft) { root()->mouseMove(shift, x, y, pixelOf(x, y)); }
    // The shift state is empty because the button is no longer down at the release.
    void release(double x, double y) { root()->mouseUp(mbLeft, 0, x, y, pixelOf(x, y)); }
    // Goes through the midpoint, so a drag always delivers two moves before the release; from
    // (2.5, 0.5) to (3, 1.5) the first one is at (2.75, 1).
    void drag(QPointF from, QPointF to)
    {
        press(from.x(), from.y());
        move((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        move(to.x(), to.y());
        release(to.x(), to.y());
    }
    // Follows the order in which Qt delivers a double click: the first press is an ordinary one,
    // and only the second carries ssDouble. Insert modes that collect points therefore see a plain
    // press at the same place first.
    void doubleClick(double x, double y)
    {
        press(x, y);
        release(x, y);
        press(x, y, ssDouble);
        release(x, y);
    }
    // Looks only at the root's direct children, in sibling order, so the text inside a rectangle
    // is not counted as a TextBlock. Derived kinds match too, which lets VertexShape stand for
    // polygons, polylines and splines.
    template <typename Kind> QList<Kind *> blocksOf() const
    {
        QList<Kind *> found;
        for (int index = 0; index < root()->childCount(); ++index) {
            if (auto *block = dynamic_cast<Kind *>(root()->child(index)))
                found << block;
        }
        return found;
    }
};

void expectNear(QPointF actual, QPointF expected, double tolerance = 1e-5)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}
} // namespace

TEST_F(DrawingMouse, PressFocusesTheBlockAndShiftKeepsThePreviousOneSelected)
{
    Rect *first = add<Rect>(0, 0, 1, 1);
    Rect *second = add<Rect>(2, 0, 1, 1);
    Block *reported = nullptr;
    root()->onFocusChanged = [&](Block *focused) { reported = focused; };
    press(0.5, 0.5);
    release(0.5, 0.5);
    EXPECT_TRUE(first->isFocused());
    EXPECT_EQ(reported, first);
    // A plain press drops the previous focus and selection altogether. With Shift, the block that
    // had the focus is kept as selected and the pressed one takes the focus.
    press(2.5, 0.5);
    release(2.5, 0.5);
    EXPECT_TRUE(second->isFocused());
    EXPECT_FALSE(first->isFocusedOrSelected());
    press(0.5, 0.5, ssShift);
    release(0.5, 0.5);
    EXPECT_TRUE(first->isFocused());
    EXPECT_TRUE(second->hasState(Block::kSelected));
}

TEST_F(DrawingMouse, DraggingABlockMovesItWithTheOtherSelectedBlocks)
{
    Rect *first = add<Rect>(0, 0, 1, 1);
    Rect *second = add<Rect>(2, 0, 1, 1);
    // One block is selected and the other focused, and both must move by the same (0.5, 1): the
    // focused one from x = 2 to 2.5, the selected one from 0 to 0.5.
    first->setState(first->state() | Block::kSelected);
    second->setState(second->state() | Block::kFocused);
    int snapshots = 0;
    root()->onBeforeChange = [&] { ++snapshots; };
    drag({ 2.5, 0.5 }, { 3, 1.5 });
    // QRectF compares with a fuzzy ==, so small rounding errors from the drag do not fail these
    // checks.
    EXPECT_EQ(second->getBoundsRect(), QRectF(2.5, 1, 1, 1));
    EXPECT_EQ(first->getBoundsRect(), QRectF(0.5, 1, 1, 1));
    EXPECT_GT(snapshots, 0);
    EXPECT_FALSE(second->hasState(Block::kDragging | Block::kMouseDown));
}

TEST_F(DrawingMouse, DraggingAGripResizesTheFocusedBlockEvenUnderAnother)
{
    Rect *under = add<Rect>(0, 0, 1, 1);
    add<Rect>(0.5, 0.5, 1, 1); // covers the grip
    under->setState(under->state() | Block::kFocused);
    // The point (1, 1) is the focused block's corner but also lies inside the second rectangle,
    // which is in front. Grips of the focused block must be tried before the blocks under the
    // mouse, or this drag would move the wrong block.
    drag({ 1, 1 }, { 1.2, 1.3 });
    EXPECT_EQ(under->getBoundsRect(), QRectF(0, 0, 1.2, 1.3));
}

TEST_F(DrawingMouse, PressOnASnapPointDragsTheWholeBlock)
{
    Rect *rect = add<Rect>(0, 0, 1, 1);
    rect->setState(rect->state() | Block::kFocused);
    // Snap points take line ends but are no resize grips: a press here moves the box by 0.2 and
    // leaves its size alone.
    drag({ 0.5, 0.5 }, { 0.7, 0.5 }); // the block snap point sits in the middle
    EXPECT_EQ(rect->getBoundsRect(), QRectF(0.2, 0, 1, 1));
}

TEST_F(DrawingMouse, DoubleClickEditsTheInnerTextAndActsOnTheGroupOfAGroupedChild)
{
    Rect *rect = add<Rect>(0, 0, 1, 1);
    TextBlock *edited = nullptr;
    root()->onEditText = [&](TextBlock *text) { edited = text; };
    doubleClick(0.5, 0.5);
    EXPECT_EQ(edited, rect->child(0));

    Rect *other = add<Rect>(3, 0, 1, 1);
    // Grouping takes the focused and the selected block together, so both states are set before
    // groupSelected is called.
    rect->setState(rect->state() | Block::kFocused);
    other->setState(other->state() | Block::kSelected);
    Block *group = document.groupSelected();
    // Reset so that the check below cannot pass on the report from the first double click.
    edited = nullptr;
    // This position lies on the second rectangle, now a child of the group. The press is passed up
    // to the group, so the group's own text is edited and the group gets the focus.
    doubleClick(3.5, 0.5);
    EXPECT_EQ(edited, group->child(0));
    EXPECT_TRUE(group->isFocused());
}

TEST_F(DrawingMouse, LineEndDroppedOnASnapPointAttachesAndFollowsTheBlock)
{
    Rect *rect = add<Rect>(2, 0, 1, 1);
    Line *line = add<Line>(0, 0.5, 1, 1);
    line->setState(line->state() | Block::kFocused);
    press(1, 0.5); // the line's end
    move(1.5, 0.5);
    // Two pixels off the snap point on each axis, which is close enough: it lights up during the
    // drag, and at the release the end jumps exactly to (2, 0.5) and the highlight goes out.
    move(2.02, 0.52); // over the rectangle's left snap point at (2, 0.5)
    EXPECT_TRUE(rect->points().at(13)->highlighted);
    release(2.02, 0.52);
    EXPECT_FALSE(rect->points().at(13)->highlighted);
    BlockPoint *end = line->findPoint("end");
    EXPECT_EQ(end->attachedTo, rect);
    expectNear(line->localToPage(end->position()), QPointF(2, 0.5));
    // Moving the rectangle down by 1 takes its snap point to (2, 1.5), and the attached end has to
    // come along without the line being touched.
    rect->setBlockBounds(true, 2, 1, 1, 1, 0);
    expectNear(line->localToPage(end->position()), QPointF(2, 1.5));

    // Grabbing the attached end lets it go at the press.
    line->setState(line->state() | Block::kFocused);
    press(2, 1.5);
    EXPECT_EQ(end->attachedTo, nullptr);
    // The link is kept on both sides, the end's attachedTo and the snap point's attachedPoints,
    // and both must be cleared together.
    EXPECT_TRUE(rect->points().at(13)->attachedPoints.isEmpty());
    release(2, 1.5);
}

TEST_F(DrawingMouse, RubberBandTakesWholeBlocksAndLinesByTheirTopLeftCorner)
{
    Rect *inside = add<Rect>(1, 1, 1, 1);
    Rect *crossed = add<Rect>(2.5, 1, 2, 1);
    Line *line = add<Line>(1.2, 2.5, 3, 1);
    // The band covers 0.5 to 3 on both axes. The first rectangle ends at 2 and is inside; the
    // second runs from 2.5 to 4.5 and is left out. The line reaches beyond 3 as well, but its top
    // left corner (1.2, 2.5) lies in the band and that is enough for a line.
    drag({ 0.5, 0.5 }, { 3, 3 });
    EXPECT_TRUE(inside->isFocusedOrSelected());
    EXPECT_FALSE(crossed->isFocusedOrSelected());
    EXPECT_TRUE(line->isFocused()); // the last block taken ends focused
    EXPECT_TRUE(inside->hasState(Block::kSelected));
    EXPECT_FALSE(root()->rubberBandInProgress());
}

TEST_F(DrawingMouse, SegmentModeShowsOnlyVerticesOfVertexShapes)
{
    Rect *rect = add<Rect>();
    auto *polygon = new Polygon;
    root()->addChild(polygon);
    polygon->addVertex(0, 0);
    root()->setEditMode(Block::kEditRotate);
    EXPECT_FALSE(rect->findPoint("lefttop")->enabled);
    EXPECT_TRUE(rect->pointOfKind(pkRotateCenter)->enabled);
    // Segment mode only means something to shapes with vertices. The rectangle stays in rotate
    // mode with its rotation centre enabled, while the polygon disables its resize grips and
    // enables its vertices.
    root()->setEditMode(Block::kEditSegment);
    EXPECT_EQ(rect->editMode(), Block::kEditRotate);
    EXPECT_TRUE(rect->pointOfKind(pkRotateCenter)->enabled);
    EXPECT_EQ(polygon->editMode(), Block::kEditSegment);
    EXPECT_FALSE(polygon->findPoint("left")->enabled);
    EXPECT_TRUE(polygon->findPoint("vertex15")->enabled);
    root()->setEditMode(Block::kEditResize);
    EXPECT_TRUE(rect->findPoint("lefttop")->enabled);
    EXPECT_FALSE(rect->pointOfKind(pkRotateCenter)->enabled);
}

TEST_F(DrawingMouse, HoverOverAGripAsksForItsCursorAndAHyperlinkForTheHand)
{
    Rect *rect = add<Rect>(0, 0, 1, 1);
    BlockCursor cursor = crArrow;
    root()->onSetCursor = [&](BlockCursor requested) { cursor = requested; };
    rect->setState(rect->state() | Block::kFocused);
    // The shift state is passed as 0 because move() assumes a held left button by default, and
    // that would be a drag instead of hovering.
    move(1, 0.5, 0);
    EXPECT_EQ(cursor, crSizeWE);
    EXPECT_TRUE(rect->findPoint("right")->hot);
    move(0.3, 0.3, 0);
    // The cursor was crSizeWE before this move, so the arrow must have been requested when the
    // mouse left the grip.
    EXPECT_EQ(cursor, crArrow);
    EXPECT_FALSE(rect->findPoint("right")->hot);
    rect->setHyperlink("https://example.org");
    move(0.3, 0.3, 0);
    EXPECT_EQ(cursor, crHandPoint);
}

// --- insert modes -------------------------------------------------------------------------------------------

TEST_F(DrawingMouse, InsertRectDragMakesAFocusedRectAndAClickMakesNothing)
{
    root()->setInsertMode(bimInsertRect);
    press(1, 1);
    move(1.03, 1.03);
    release(1.03, 1.03); // 3 pixels: a click
    EXPECT_EQ(root()->childCount(), 0);
    EXPECT_FALSE(root()->insertInProgress());
    Block *added = nullptr;
    root()->onBlockAdded = [&](Block *block) { added = block; };
    // The mode is not set again, so an abandoned click ends the insert but leaves the insert mode
    // on. Dragging up and to the left is normalised: (2, 1.5) to (1, 1) gives a box at (1, 1), 1
    // wide and 0.5 high.
    drag({ 2, 1.5 }, { 1, 1 });
    ASSERT_EQ(blocksOf<Rect>().size(), 1);
    Rect *rect = blocksOf<Rect>().first();
    EXPECT_EQ(added, rect);
    EXPECT_EQ(rect->getBoundsRect(), QRectF(1, 1, 1, 0.5));
    EXPECT_TRUE(rect->isFocused());
}

TEST_F(DrawingMouse, InsertTextClickLeavesNoTextAndNoFocus)
{
    root()->setInsertMode(bimInsertText);
    press(1, 1);
    // Two pixels away from the press, so this still counts as a click. No text block may stay
    // behind, neither in the tree nor as the focused block.
    release(1.02, 1);
    EXPECT_EQ(root()->childCount(), 0);
    EXPECT_EQ(root()->focusedBlock(), nullptr);
    drag({ 1, 1 }, { 2, 2 });
    ASSERT_EQ(blocksOf<TextBlock>().size(), 1);
}

TEST_F(DrawingMouse, InsertEllipseAndRoundRectMakeTheirKinds)
{
    root()->setInsertMode(bimInsertEllipse);
    drag({ 0, 0 }, { 1, 1 });
    root()->setInsertMode(bimInsertRoundRect);
    drag({ 2, 0 }, { 3, 1 });
    ASSERT_EQ(root()->childCount(), 2);
    EXPECT_EQ(root()->child(0)->className(), "Ellipse");
    EXPECT_EQ(root()->child(1)->className(), "RoundRect");
    // Each finished insert takes the focus from the block inserted before it.
    EXPECT_TRUE(root()->child(1)->isFocused());
    EXPECT_FALSE(root()->child(0)->isFocusedOrSelected());
}

TEST_F(DrawingMouse, InsertLineRunsFromThePressToTheRelease)
{
    root()->setInsertMode(bimInsertLine);
    drag({ 1, 1 }, { 3, 2 });
    ASSERT_EQ(blocksOf<Line>().size(), 1);
    Line *line = blocksOf<Line>().first();
    // Point positions are in the block's own coordinates and have to be mapped to the page before
    // they can be compared with the mouse positions.
    expectNear(line->localToPage(line->pointPosition("start")), QPointF(1, 1));
    expectNear(line->localToPage(line->pointPosition("end")), QPointF(3, 2));
    EXPECT_TRUE(line->isFocused());
}

TEST_F(DrawingMouse, PolygonTakesThePressesAndTheDoubleClickButNotTheFollowingPoint)
{
    root()->setInsertMode(bimInsertPolygon);
    const QPointF presses[] = { { 1, 1 }, { 3, 1 }, { 3, 3 } };
    for (const QPointF &at : presses) {
        move(at.x(), at.y());
        press(at.x(), at.y());
        release(at.x(), at.y());
    }
    move(1, 3);
    // While drawing, an extra point follows the mouse. The plain press of the double click fixes
    // (1, 3), the ssDouble press ends the shape, and the following point is dropped, so there are
    // four vertices and no repeated last one.
    doubleClick(1, 3);
    ASSERT_EQ(blocksOf<Polygon>().size(), 1);
    Polygon *polygon = blocksOf<Polygon>().first();
    const QList<QPointF> vertices = polygon->vertices();
    ASSERT_EQ(vertices.size(), 4);
    const QPointF expected[] = { { 1, 1 }, { 3, 1 }, { 3, 3 }, { 1, 3 } };
    for (int index = 0; index < 4; ++index)
        expectNear(polygon->localToPage(vertices.at(index)), expected[index]);
    EXPECT_EQ(polygon->getBoundsRect(), QRectF(1, 1, 2, 2));
    EXPECT_TRUE(polygon->isFocused());
    EXPECT_FALSE(root()->insertInProgress());
    // Collected points left over here would turn up in the next shape.
    EXPECT_TRUE(root()->collectedPoints().isEmpty());
}

// Points on one horizontal or vertical line give a shape without height or width, placed where it was drawn.
TEST_F(DrawingMouse, AStraightPolylineOrFreehandLineStaysWhereItWasDrawn)
{
    struct Case
    {
        TBlockInsertMode mode;
        QPointF from, to;
    };
    const Case cases[] = { { bimInsertPolyline, { 1, 2 }, { 3, 2 } }, { bimInsertPolygon, { 2, 1 }, { 2, 3 } },
        { bimInsertSpline, { 1, 2 }, { 2, 2 } } };
    for (const Case &c : cases) {
        root()->setInsertMode(c.mode);
        // A spline is drawn freehand with the button held, so it needs moves between press and
        // release. The other two are built from clicks and end with a double click.
        if (c.mode == bimInsertSpline) {
            press(c.from.x(), c.from.y());
            for (int step = 1; step <= 10; ++step)
                move(c.from.x() + step * (c.to.x() - c.from.x()) / 10, c.from.y());
            release(c.to.x(), c.to.y());
        } else {
            press(c.from.x(), c.from.y());
            release(c.from.x(), c.from.y());
            move(c.to.x(), c.to.y());
            doubleClick(c.to.x(), c.to.y());
        }
        const QList<VertexShape *> shapes = blocksOf<VertexShape>();
        ASSERT_EQ(shapes.size(), 1) << c.mode;
        const QRectF box = shapes.first()->getBoundsRect();
        expectNear(box.topLeft(), QPointF(std::min(c.from.x(), c.to.x()), std::min(c.from.y(), c.to.y())));
        // Only the axis the shape runs along is checked for length. The bound is loose because a
        // freehand line may end at its last collected point, before the release.
        EXPECT_GT(c.from.y() == c.to.y() ? box.width() : box.height(), 0.5) << c.mode;
        const QList<QPointF> vertices = shapes.first()->vertices();
        ASSERT_FALSE(vertices.isEmpty());
        expectNear(shapes.first()->localToPage(vertices.first()), c.from);
        // The box has no extent on one axis, so scaling the vertices by that side would divide by
        // zero. Such a result would fail here, as would a shape shifted off its line.
        for (const QPointF &vertex : vertices) {
            const QPointF onPage = shapes.first()->localToPage(vertex);
            EXPECT_NEAR(c.from.y() == c.to.y() ? onPage.y() : onPage.x(),
                c.from.y() == c.to.y() ? c.from.y() : c.from.x(), 1e-6)
                << c.mode << ": every point on the line drawn";
        }
        // Removing the shape frees it, and it lets the next case expect exactly one shape again.
        root()->removeChild(shapes.first());
    }
}

TEST_F(DrawingMouse, BezierDoubleClickTakesTheLongestCurvePrefix)
{
    root()->setInsertMode(bimInsertBezier);
    for (int index = 0; index < 4; ++index) {
        press(1 + index, 1 + (index % 2));
        release(1 + index, 1 + (index % 2));
    }
    // Collected so far: the four presses and the point that follows the mouse.
    press(5, 1, ssDouble);
    ASSERT_EQ(blocksOf<Bezier>().size(), 1);
    EXPECT_EQ(blocksOf<Bezier>().first()->vertices().size(), 4);
}

TEST_F(DrawingMouse, FreehandSplineCollectsAPointEveryTwentyPixels)
{
    root()->setInsertMode(bimInsertSpline);
    press(1, 1);
    // The press at pixel 100 is the first point. At 3 pixels a move, the distance reaches 20 every
    // seventh move, giving points at 121, 142, 163 and 184; the last move ends at 202, short of
    // the next one. That makes five.
    for (int step = 1; step <= 34; ++step)
        move(1 + step * 0.03, 1); // 3 pixels a move, about 100 in all
    EXPECT_EQ(root()->collectedPoints().size(), 5);
    // The release is more than 20 pixels from the last point, yet it adds none: the shape still
    // has five vertices.
    release(2, 1.2);
    ASSERT_EQ(blocksOf<Spline>().size(), 1);
    EXPECT_EQ(blocksOf<Spline>().first()->vertices().size(), 5);
    EXPECT_FALSE(root()->insertInProgress());
}

TEST_F(DrawingMouse, ClickInFillSplineEndsTheInsertWithoutAShape)
{
    root()->setInsertMode(bimInsertFillSpline);
    press(1, 1);
    // A single collected point makes no shape, but the insert must still be closed.
    release(1, 1);
    EXPECT_FALSE(root()->insertInProgress());
    EXPECT_EQ(root()->childCount(), 0);
}

TEST_F(DrawingMouse, SnapPointModeAddsASnapPointToTheFocusedBlockWherePressed)
{
    Rect *rect = add<Rect>(0, 0, 1, 1);
    rect->setState(rect->state() | Block::kFocused);
    root()->setInsertMode(bimInsertSnapPoint);
    // The point lies outside the block's box and still goes to the focused block, already at the
    // press. The block sits at the page origin, so its own coordinates equal the page position.
    press(3, 2);
    BlockPoint *added = rect->points().last();
    EXPECT_EQ(added->name, "snappoint");
    EXPECT_EQ(added->kind, pkSnapPoint);
    expectNear(added->position(), QPointF(3, 2));
    release(3, 2);
}

TEST_F(DrawingMouse, BlockClassClickLeavesNoEmptyBlockAndADragMakesOne)
{
    root()->setInsertMode(bimInsertBlockClass);
    root()->setInsertClass("Ellipse");
    press(1, 1);
    release(1, 1);
    EXPECT_EQ(root()->childCount(), 0);
    EXPECT_FALSE(root()->insertInProgress());
    press(1, 1);
    move(2, 3);
    release(2, 3); // no paint in between: the box is still set at the release
    ASSERT_EQ(root()->childCount(), 1);
    EXPECT_EQ(root()->child(0)->className(), "Ellipse");
    EXPECT_EQ(root()->child(0)->getBoundsRect(), QRectF(1, 1, 1, 2));
    EXPECT_TRUE(root()->child(0)->isFocused());
}

TEST_F(DrawingMouse, ImageInsertKeepsTheBlockOnlyWhenAPictureWasChosen)
{
    root()->setInsertMode(bimInsertImage);
    // The dragged block is offered to onEditImage and stays only if it has a picture afterwards.
    // Without a handler nothing can set one, so the block is dropped again.
    drag({ 1, 1 }, { 2, 2 }); // nobody chooses a picture
    EXPECT_EQ(root()->childCount(), 0);
    root()->onEditImage = [](Image *image) {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        image->setImage(picture);
    };
    press(1, 1);
    release(1, 1); // a click asks for nothing and leaves nothing
    EXPECT_EQ(root()->childCount(), 0);
    EXPECT_FALSE(root()->insertInProgress());
    drag({ 1, 1 }, { 2, 2 });
    ASSERT_EQ(blocksOf<Image>().size(), 1);
    // The box comes from the drag, not from the 4 by 4 pixel picture.
    EXPECT_EQ(blocksOf<Image>().first()->getBoundsRect(), QRectF(1, 1, 1, 1));
}

TEST_F(DrawingMouse, InsertPreviewIsPaintedWhileDragging)
{
    root()->setInsertMode(bimInsertRect);
    press(0.2, 0.2);
    move(0.8, 0.8);
    QImage image = drawingtest::render(document, 100, 100, 100);
    int marked = 0; // the dotted green preview's left side
    // At 100 pixels per unit the preview's left side is column 20 and runs from row 20 to 80. Rows
    // 30 to 69 keep clear of the corners, and since the line is dotted only some of these 40 rows
    // are marked.
    for (int y = 30; y < 70; ++y)
        marked += image.pixelColor(20, y) != QColor(Qt::white);
    EXPECT_GT(marked, 5);
    release(0.8, 0.8);
    // With neither fill nor stroke the finished rectangle paints nothing on its edge, so a white
    // pixel there shows that the preview itself is gone.
    document.root()->child(0)->fill().style = FillNone;
    document.root()->child(0)->stroke().clear = true;
    image = drawingtest::render(document, 100, 100, 100);
    EXPECT_EQ(image.pixelColor(20, 50), QColor(Qt::white));
}
