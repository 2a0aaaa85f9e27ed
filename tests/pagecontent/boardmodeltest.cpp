// The notebook board's model: adding, ordering, arranging, snapping, hit zones, extent and the mouse.
#include "pagecontent/board/mindscapemodel.h"
#include "platform/clock/fakeclock.h"

#include <gtest/gtest.h>

namespace {

// Counts the emissions of one signal.
struct SignalCount
{
    // Taking the signal as a template parameter lets one counter watch signals of different
    // signatures, because the lambda accepts no arguments and Qt drops those it gets. The lambda
    // captures this, so the counter must stay at its address and outlive the last emission it is
    // connected to.
    template <typename Signal> SignalCount(MindscapeModel *board, Signal signal)
    {
        QObject::connect(board, signal, [this] { ++emitted; });
    }
    int count() const { return emitted; }
    int emitted = 0;
};

// A board of a given view size with cards placed by hand; the fake clock keeps clicks apart unless a test
// wants a double click.
class BoardModel : public ::testing::Test
{
protected:
    // The view of 500 x 400 is what the centring test computes with. The clock starts well past 0,
    // so that the first press in a test is not near the start of time; the case of tick 0 has its
    // own test with a fresh clock.
    BoardModel()
    {
        board.ViewSize = QSize(500, 400);
        // With automatic arranging on, cards would not stay where cardAt puts them and the
        // coordinates in the tests would mean nothing.
        board.AutoArrange = false;
        clock.tick(10000);
    }

    // AddCell places the card first and the size is overwritten afterwards, so a size given here
    // has no influence on centring or snapping. The board keeps the card; the pointer is for
    // inspection and is not to be deleted.
    TmmObjectBase *cardAt(int left, int top, int width = 100, int height = 75)
    {
        TmmObjectBase *cell = board.AddCell(left, top);
        cell->Width = width;
        cell->Height = height;
        return cell;
    }

    // A press, one move with the left button held, a release; the clock then moves past the double-click time.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The same modifiers go to the press and the move, since the press decides what is
        // selected and the move decides how an edge drag behaves.
        board.MouseDown(from, modifiers);
        board.MouseMove(to, Qt::LeftButton, modifiers);
        board.MouseUp(to);
        clock.tick(1000);
    }

    // There is no move between press and release, so a click can select and focus but never drag.
    // The tick of 1000 is longer than the half second in which a second press would count as a
    // double click.
    void click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        board.MouseDown(at, modifiers);
        board.MouseUp(at);
        clock.tick(1000);
    }

    // Declared before the board, so the clock exists when the board is constructed and is still
    // there when it is destroyed.
    FakeClock clock;
    MindscapeModel board;
};

} // namespace

TEST_F(BoardModel, NewCellIsCentredForTheStandardSizeWhateverTheDefaultSize)
{
    board.Defaults.Width = 300;
    board.Defaults.Height = 20;
    // A left position of -1 asks for centring, and the 999 is then ignored as well. The standard
    // size of 100 x 75 gives (500 - 100) / 2 = 200 and (400 - 75) / 2 = 162 after truncation; the
    // default size of 300 x 20 would have given 100 and 190.
    TmmObjectBase *cell = board.AddCell(-1, 999);
    EXPECT_EQ(cell->Left, 200);
    EXPECT_EQ(cell->Top, 162);
    EXPECT_EQ(cell->Width, 300);
    EXPECT_EQ(cell->Height, 20);
}

TEST_F(BoardModel, NewCellsTakeTheDefaultsNumberedTitlesAndGoOnTop)
{
    board.Defaults.TitleColor = 0xFFFFFFAA;
    board.Defaults.HasShadow = true;
    board.Defaults.ShadowOffsetX = 5;
    board.AddCell(0, 0);
    board.AddCell(0, 0);
    TmmObjectBase *third = board.AddCell(30, 40);
    // Title and Id both follow the running number, which starts at 1, so the third card is "Cell
    // 3" with Id 3.
    EXPECT_EQ(third->Title, "Cell 3");
    EXPECT_EQ(third->Id, 3);
    EXPECT_EQ(board.LastCell(), third);
    EXPECT_EQ(third->TitleColor, 0xFFFFFFAAu);
    EXPECT_TRUE(third->HasShadow);
    EXPECT_EQ(third->ShadowOffsetX, 5);
    EXPECT_EQ(third->TitleFont.family(), "Verdana");
    EXPECT_EQ(third->TextFont.family(), "Tahoma");
    EXPECT_EQ(third->ImageIndex, 0);
    EXPECT_EQ(third->Key.size(), 36);
    EXPECT_NE(third->Key, board.FirstCell()->Key);

    // Clearing restarts the numbering: the next card gets 1 and not 4. An Id therefore tells cards
    // apart only between two calls of Clear, while the Key above already differs from card to
    // card.
    board.Clear();
    EXPECT_TRUE(board.Cells().empty());
    EXPECT_EQ(board.AddCell(0, 0)->Id, 1);
}

TEST_F(BoardModel, NeighboursFollowTheListOrder)
{
    // All three cards lie at the same place, so the neighbours can come from the order of adding
    // alone and not from positions.
    TmmObjectBase *a = cardAt(0, 0);
    TmmObjectBase *b = cardAt(0, 0);
    TmmObjectBase *c = cardAt(0, 0);
    EXPECT_EQ(board.FirstCell(), a);
    EXPECT_EQ(board.LastCell(), c);
    EXPECT_EQ(board.PriorCell(b), a);
    EXPECT_EQ(board.NextCell(b), c);
    EXPECT_EQ(board.PriorCell(a), nullptr);
    EXPECT_EQ(board.NextCell(c), nullptr);
    EXPECT_EQ(board.NextCell(nullptr), nullptr);
    // This card was never added to the board. Looking it up has to end in a null result, just like
    // stepping past either end of the list or starting from null.
    TmmObjectBase stranger;
    EXPECT_EQ(board.PriorCell(&stranger), nullptr);
}

TEST_F(BoardModel, ArrangingCountsTheLeftMarginTwiceWhenFittingARow)
{
    board.ViewSize = QSize(350, 300);
    for (int i = 0; i < 4; ++i)
        cardAt(0, 0);
    // Cards are 100 wide with a margin and a spacing of 10. A view of 420 leaves 400 for a row in
    // the painting tests, so 350 leaves 330 here. A third card would start at 230 and end at 330,
    // which fits exactly, but the margin counted a second time makes it 340 and sends it to the
    // next row at 10 + 75 + 10 = 95.
    board.ArrangeCells();
    const std::vector<QPoint> expected { { 10, 10 }, { 120, 10 }, { 10, 95 }, { 120, 95 } };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(QPoint(board.Cells()[i]->Left, board.Cells()[i]->Top), expected[i]) << i;
}

TEST_F(BoardModel, ArrangedRowsAreAsTallAsTheirTallestCardAndAWideCardStillStartsARow)
{
    board.ViewSize = QSize(300, 300);
    cardAt(0, 0, 100, 40);
    cardAt(0, 0, 100, 120);
    cardAt(0, 0, 500, 30); // wider than the view: alone in its row
    cardAt(0, 0, 50, 50);
    board.ArrangeCells();
    EXPECT_EQ(board.Cells()[1]->Left, 120);
    // The first row is as tall as its second card, so the next one starts at 10 + 120 + 10 = 140,
    // although the first card is only 40 high.
    EXPECT_EQ(board.Cells()[2]->Top, 140);
    EXPECT_EQ(board.Cells()[2]->Left, 10);
    // The wide card has used up its row, so even a card of 50 goes below it, at 140 + 30 + 10 =
    // 180.
    EXPECT_EQ(board.Cells()[3]->Top, 180);
    EXPECT_EQ(board.Cells()[3]->Width, 50);
}

TEST_F(BoardModel, SnappingWithinToleranceMovesOntoTheNearestGridLine)
{
    struct Case
    {
        int value, tolerance, snapped;
    };
    // Grid lines are 10 apart. The tolerance is inclusive: 12 and 18 are 2 away from a line and
    // snap within 2, while 13 is 3 away and stays. Half way between two lines the upper one wins,
    // so 15 becomes 20.
    for (const Case &c : { Case { 14, 5, 10 }, Case { 15, 5, 20 }, Case { 17, 5, 20 }, Case { 20, 5, 20 },
             Case { 13, 2, 13 }, Case { 18, 2, 20 }, Case { 12, 2, 10 } }) {
        int x = c.value;
        int y = 0;
        // The vertical position comes before the horizontal one in the argument list, and both are
        // changed in place. As y is 0 and already on a line, the returned flag depends on x alone;
        // it is true when a value really moved, so 20 gives false.
        const bool touched = board.SnapToGrid(c.tolerance, y, x);
        EXPECT_EQ(x, c.snapped) << c.value << " within " << c.tolerance;
        EXPECT_EQ(touched, c.value != c.snapped) << c.value;
    }
}

TEST_F(BoardModel, AGridWithoutSpacingSnapsNothing)
{
    // With a spacing of 0 there is no nearest line to compute, so both the direct call and the
    // snapping inside AddCell must leave the position as it is.
    board.GridSize = 0;
    int x = 13;
    int y = 7;
    EXPECT_FALSE(board.SnapToGrid(5, y, x));
    board.SnapToGridOn = true;
    EXPECT_EQ(board.AddCell(13, 7)->Left, 13);
}

TEST_F(BoardModel, NewCellSnapsWhenSnappingIsOn)
{
    board.SnapToGridOn = true;
    // Both coordinates are 3 away from their nearest line, one above it and one below: 33 goes
    // down to 30 and 47 goes up to 50.
    TmmObjectBase *cell = board.AddCell(33, 47);
    EXPECT_EQ(cell->Left, 30);
    EXPECT_EQ(cell->Top, 50);
}

TEST_F(BoardModel, HitZonesAreInsideFirstThenStripsJustOutsideTheEdges)
{
    const TmmObjectBase *cell = cardAt(100, 100, 100, 75); // right edge 200, bottom 175
    struct Case
    {
        int x, y;
        CellHitZone zone;
    };
    // The right and bottom edges are exclusive, so (199, 174) is the last point inside. The strips
    // are 5 px deep: 95 to 99 on the left, 200 to 204 on the right. They run only along their own
    // edge, which leaves the corners outside, as (97, 178) and (200, 175) show.
    for (const Case &c : { Case { 100, 100, hzInside }, Case { 199, 174, hzInside }, Case { 150, 178, hzBottomEdge },
             Case { 97, 178, hzOutside }, Case { 150, 95, hzTopEdge }, Case { 150, 94, hzOutside },
             Case { 95, 120, hzLeftEdge }, Case { 204, 120, hzRightEdge }, Case { 205, 120, hzOutside },
             Case { 200, 175, hzOutside } }) {
        EXPECT_EQ(MindscapeModel::CellHitZoneOf(*cell, c.x, c.y), c.zone) << c.x << "," << c.y;
    }
}

TEST_F(BoardModel, CellAtFindsTheTopmostCardInside)
{
    cardAt(0, 0);
    TmmObjectBase *upper = cardAt(50, 50);
    // The point (60, 60) lies in both cards, and the one added last wins. At (10, 10) only the
    // lower card is left.
    EXPECT_EQ(board.CellAt(60, 60), upper);
    EXPECT_EQ(board.CellAt(10, 10), board.FirstCell());
    EXPECT_EQ(board.CellAt(150, 50), nullptr); // right edge strip is not inside
}

TEST_F(BoardModel, BoundsAndExtentCountTheSmallestEdgesTwice)
{
    cardAt(10, 10);
    board.ComputeExtent();
    // The card spans 10 to 110 and 10 to 85. The extent is the far edge plus the smallest near
    // edge once more, 110 + 10 = 120 and 85 + 10 = 95, and the scroll extent adds another 100 in
    // each direction. The selection bounds below are the plain edges without any addition.
    EXPECT_EQ(board.ExtentWidth(), 120);
    EXPECT_EQ(board.ExtentHeight(), 95);
    EXPECT_EQ(board.ScrollExtent(), QSize(220, 195));
    EXPECT_TRUE(board.GetSelectionBounds().isEmpty());
    board.SetCellSelected(board.FirstCell(), true);
    EXPECT_EQ(board.GetSelectionBounds(), (BoardRect { 10, 10, 110, 85 }));
    EXPECT_EQ(board.SelectedCount(), 1);
}

TEST_F(BoardModel, EmptyBoardHasNoExtentToScroll)
{
    board.ComputeExtent();
    EXPECT_EQ(board.ExtentWidth(), 0);
    EXPECT_EQ(board.ExtentHeight(), 0);
    // The extra 100 that a board with cards gets for scrolling must not appear here, or an empty
    // board could be scrolled.
    EXPECT_EQ(board.ScrollExtent(), QSize(0, 0));
}

TEST_F(BoardModel, FarAwayCardsClampTheExtentInsteadOfOverflowing)
{
    cardAt(-2000000000, 0);
    // The right edge of 2,140,000,000 still fits a 32-bit int, but the span from the leftmost card
    // is 4,140,000,000 and does not. Summed up in int it would wrap round, so the width has to
    // stop at INT_MAX.
    cardAt(2100000000, 0, 40000000, 75);
    EXPECT_EQ(board.ScrollExtent().width(), INT_MAX);
}

TEST_F(BoardModel, SelectionCountFollowsEveryOperation)
{
    TmmObjectBase *a = cardAt(0, 0);
    cardAt(200, 0);
    board.SelectAll(true);
    EXPECT_EQ(board.SelectedCount(), 2);
    board.SetCellSelected(a, false);
    // Deselecting the same card again must not lower the count a second time; it would reach 0
    // while the other card is still selected. A null card is ignored in the same way below.
    board.SetCellSelected(a, false);
    EXPECT_EQ(board.SelectedCount(), 1);
    board.SetCellSelected(nullptr, true);
    EXPECT_EQ(board.SelectedCount(), 1);
    board.SelectAll(false);
    EXPECT_EQ(board.SelectedCount(), 0);
}

TEST_F(BoardModel, ClickSelectsAndFocusesOneCardAndEmptySpaceDeselects)
{
    TmmObjectBase *a = cardAt(0, 0);
    TmmObjectBase *b = cardAt(200, 0);
    click({ 10, 10 });
    // A plain click on an unselected card replaces the selection, so the first card loses it.
    click({ 210, 10 });
    EXPECT_FALSE(a->Selected);
    EXPECT_TRUE(b->Selected);
    EXPECT_EQ(board.FocusedCell(), b);
    // This point is right of and below both cards, which end at x = 300 and y = 75.
    click({ 400, 300 });
    EXPECT_EQ(board.SelectedCount(), 0);
    EXPECT_EQ(board.FocusedCell(), nullptr);
}

TEST_F(BoardModel, ShiftClickTogglesEveryCardUnderThePointAndFocusesNone)
{
    TmmObjectBase *lower = cardAt(0, 0);
    TmmObjectBase *upper = cardAt(50, 50);
    // The point lies in the overlap, and with Shift both cards toggle, not just the upper one. As
    // several cards can change at once, none gets the focus.
    click({ 60, 60 }, Qt::ShiftModifier);
    EXPECT_TRUE(lower->Selected);
    EXPECT_TRUE(upper->Selected);
    EXPECT_EQ(board.FocusedCell(), nullptr);
    EXPECT_EQ(board.SelectedCount(), 2);
    click({ 60, 60 }, Qt::ShiftModifier);
    EXPECT_EQ(board.SelectedCount(), 0);
}

TEST_F(BoardModel, ClickOnASelectedCardKeepsTheOtherSelectedCards)
{
    TmmObjectBase *a = cardAt(0, 0);
    TmmObjectBase *b = cardAt(200, 0);
    board.SelectAll(true);
    // The pressed card is already selected, so the press moves the focus and leaves the selection
    // alone. This is what makes it possible to drag several cards by one of them.
    click({ 210, 10 });
    EXPECT_TRUE(a->Selected);
    EXPECT_EQ(board.FocusedCell(), b);
}

TEST_F(BoardModel, SecondClickWithinHalfASecondIsADoubleClickThatChangesNothing)
{
    TmmObjectBase *a = cardAt(0, 0);
    cardAt(200, 0);
    SignalCount doubleClicks(&board, &MindscapeModel::doubleClicked);
    SignalCount corners(&board, &MindscapeModel::focusedCellChanged);
    board.MouseDown({ 10, 10 }, Qt::NoModifier);
    // Released 50 px into the card, away from its icon corner, so that this release does not count
    // as a corner click.
    board.MouseUp({ 50, 50 });
    clock.tick(400);
    // The second press comes 400 ticks after the first and on another card. It is a double click
    // all the same, because time decides and not the place, and the return value reports it.
    // Selection and focus stay with the first card.
    EXPECT_TRUE(board.MouseDown({ 210, 10 }, Qt::NoModifier));
    EXPECT_EQ(board.MouseMove({ 260, 60 }, Qt::LeftButton, Qt::NoModifier), Qt::ArrowCursor);
    // This release is on the icon corner of the second card, yet it reports nothing, since it
    // belongs to the double click.
    board.MouseUp({ 210, 10 });
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(corners.count(), 0);
    EXPECT_TRUE(a->Selected);
    EXPECT_EQ(board.FocusedCell(), a);
    EXPECT_EQ(a->Left, 0);
    // The next press is 500 ticks after the double click and 900 after the first press, which
    // makes it an ordinary click again.
    clock.tick(500);
    EXPECT_FALSE(board.MouseDown({ 210, 10 }, Qt::NoModifier));
    EXPECT_EQ(doubleClicks.count(), 1);
}

TEST_F(BoardModel, FirstClickAfterStartIsNeverADoubleClick)
{
    // A model that took 0 as the time of the last click would see a difference of 0 here and
    // report a double click for the very first press.
    FakeClock freshClock; // tick count 0, as right after start
    MindscapeModel fresh;
    SignalCount doubleClicks(&fresh, &MindscapeModel::doubleClicked);
    EXPECT_FALSE(fresh.MouseDown({ 1, 1 }, Qt::NoModifier));
    EXPECT_EQ(doubleClicks.count(), 0);
}

TEST_F(BoardModel, ReleaseOnTheIconCornerReportsTheFocusedCard)
{
    cardAt(100, 100);
    SignalCount corners(&board, &MindscapeModel::focusedCellChanged);
    // The corner reaches 17 px into the card in both directions. The second click is 18 px in
    // horizontally and falls outside, although it still focuses the card.
    click({ 117, 117 });
    EXPECT_EQ(corners.count(), 1);
    click({ 118, 105 });
    EXPECT_EQ(corners.count(), 1);
}

TEST_F(BoardModel, DraggingMovesSelectedCardsAndStopsAtTheBoardEdge)
{
    TmmObjectBase *a = cardAt(100, 100);
    TmmObjectBase *b = cardAt(300, 100);
    SignalCount modified(&board, &MindscapeModel::modified);
    click({ 310, 110 }, Qt::ShiftModifier);
    drag({ 110, 110 }, { 140, 90 }, Qt::ShiftModifier); // the press toggles a on beside b; both move
    EXPECT_EQ(QPoint(a->Left, a->Top), QPoint(130, 80));
    EXPECT_EQ(QPoint(b->Left, b->Top), QPoint(330, 80));
    EXPECT_TRUE(board.Modified);
    // The selecting click before the drag does not count as a modification; the one emission comes
    // from the drag.
    EXPECT_EQ(modified.count(), 1);

    // The move is by (-440, 5). The left position would be 130 - 440 = -310 and stops at 0, while
    // the top still follows to 80 + 5 = 85, so each axis is limited on its own.
    drag({ 140, 90 }, { -300, 95 });
    EXPECT_EQ(a->Left, 0);
    EXPECT_EQ(a->Top, 85);
    EXPECT_FALSE(a->Dragging);
}

TEST_F(BoardModel, MovingSnapsThePositionsWhenSnappingIsOn)
{
    board.SnapToGridOn = true;
    TmmObjectBase *a = cardAt(100, 100);
    // The move by (23, 8) leads to (123, 108), and the nearest grid lines are 120 and 110. It is
    // the resulting position that snaps, not the distance moved.
    drag({ 110, 110 }, { 133, 118 });
    EXPECT_EQ(QPoint(a->Left, a->Top), QPoint(120, 110));
}

TEST_F(BoardModel, EdgeDragsResizeDownToTheMinimumWhileTheEdgeFollows)
{
    struct Case
    {
        QPoint from, to;
        BoardRect expected;
    };
    // The expected rectangles are left, top, right and bottom. In the last case the top edge goes
    // from 100 to 200, past the bottom at 175; the height stops at 20, so the bottom is pushed on
    // to 220.
    const std::vector<Case> cases {
        { { 150, 177 }, { 150, 197 }, { 100, 100, 200, 195 } }, // bottom edge down by 20
        { { 202, 130 }, { 232, 130 }, { 100, 100, 230, 175 } }, // right edge out by 30
        { { 97, 130 }, { 87, 130 }, { 90, 100, 200, 175 } }, // left edge out by 10
        { { 150, 97 }, { 150, 197 }, { 100, 200, 200, 220 } }, // top edge past the bottom: height 20, top follows
    };
    for (const Case &c : cases) {
        board.Clear();
        TmmObjectBase *cell = cardAt(100, 100);
        // Set by hand, as nothing was painted; finding it false afterwards shows that the resize
        // discarded the cached shadow.
        cell->ShadowValid = true;
        drag(c.from, c.to);
        EXPECT_EQ(cell->rect(), c.expected) << c.from.x() << "," << c.from.y();
        EXPECT_FALSE(cell->ShadowValid);
    }
}

TEST_F(BoardModel, CtrlOnAnEdgeResizesBothOppositeEdges)
{
    TmmObjectBase *cell = cardAt(100, 100);
    // Both edges move by the same 10 to the right: the right one from 200 to 210 and the left one
    // from 100 to 110. The width stays 100.
    drag({ 202, 130 }, { 212, 130 }, Qt::ControlModifier);
    EXPECT_EQ(cell->rect(), (BoardRect { 110, 100, 210, 175 }));
}

TEST_F(BoardModel, AutoArrangeStopsMovingButResizingRearranges)
{
    board.AutoArrange = true;
    board.ViewSize = QSize(350, 300);
    TmmObjectBase *a = cardAt(0, 0);
    TmmObjectBase *b = cardAt(0, 0);
    board.ArrangeCells();
    // A press inside the card would start a move on a free board. Here the card stays in its
    // arranged place.
    drag({ 20, 20 }, { 60, 60 });
    EXPECT_EQ(QPoint(a->Left, a->Top), QPoint(10, 10));
    drag({ 112, 40 }, { 222, 40 }); // a's right edge: a grows to 210, b no longer fits in the row
    EXPECT_EQ(a->Width, 210);
    EXPECT_EQ(QPoint(b->Left, b->Top), QPoint(10, 95));
}

TEST_F(BoardModel, ReadOnlyBoardSelectsOneCardAndNeverMovesOrResizes)
{
    board.ReadOnly = true;
    TmmObjectBase *lower = cardAt(0, 0);
    TmmObjectBase *upper = cardAt(50, 50);
    // Shift has no effect on a read-only board: both cards lie under the point, but just the
    // topmost is selected.
    click({ 60, 60 }, Qt::ShiftModifier);
    EXPECT_TRUE(upper->Selected);
    EXPECT_FALSE(lower->Selected);
    EXPECT_EQ(board.SelectedCount(), 1);
    drag({ 60, 60 }, { 90, 90 });
    drag({ 100, 127 }, { 100, 160 }); // upper's bottom edge strip
    EXPECT_EQ(upper->rect(), (BoardRect { 50, 50, 150, 125 }));
    EXPECT_FALSE(board.Modified);
    // Over a card the cursor is a hand and not the move cursor, since a press can select the card
    // but not drag it.
    EXPECT_EQ(board.MouseMove({ 60, 60 }, Qt::NoButton, Qt::NoModifier), Qt::PointingHandCursor);
}

TEST_F(BoardModel, CursorShowsWhatADragWouldDo)
{
    cardAt(100, 100);
    struct Case
    {
        QPoint at;
        Qt::CursorShape cursor;
    };
    for (const Case &c : { Case { { 150, 130 }, Qt::SizeAllCursor }, Case { { 150, 177 }, Qt::SizeVerCursor },
             Case { { 97, 130 }, Qt::SizeHorCursor }, Case { { 400, 300 }, Qt::ArrowCursor } })
        EXPECT_EQ(board.MouseMove(c.at, Qt::NoButton, Qt::NoModifier), c.cursor) << c.at.x() << "," << c.at.y();
    // Cards cannot be moved by hand now, so the cursor inside a card no longer offers it.
    board.AutoArrange = true;
    EXPECT_EQ(board.MouseMove({ 150, 130 }, Qt::NoButton, Qt::NoModifier), Qt::ArrowCursor);
}
