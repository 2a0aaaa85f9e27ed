// The notebook board's widget: its range bars, and cards moved, resized and selected with real mouse events.
#include "pagecontent/board/mindscape.h"
#include "platform/clock/fakeclock.h"
#include "support/testoutput.h"
#include "ui/rangebar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

namespace {

// A 400 x 300 board with free placement; the fake clock keeps presses apart unless a test wants a double click.
class BoardWidget : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with an empty board of
    // its own. Free placement matters because the tests compute positions from the coordinates
    // given to AddCell; the arranging test turns AutoArrange back on for itself.
    BoardWidget()
    {
        clock.tick(10000);
        view.resize(400, 300);
        view.board().AutoArrange = false;
        view.show();
    }

    // The button argument is the one that caused the event and buttons are those held afterwards:
    // a move during a drag passes NoButton with LeftButton held, a release the reverse. sendEvent
    // delivers at once, so expectations can follow directly.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)), button, buttons, modifiers);
        QApplication::sendEvent(&view, &event);
    }

    // A whole left-button drag with one move halfway and one at the end. The closing tick puts a
    // second between this press and the next one, so two drags in a row are not taken for a double
    // click.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, modifiers);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
        clock.tick(1000);
    }

    // Declared before the view, so the clock exists while the board is built and is destroyed
    // after it.
    FakeClock clock;
    TMindscape view;
};

} // namespace

TEST_F(BoardWidget, EmptyBoardHasBothBarsDisabledWithRangeZero)
{
    view.UpdateView();
    for (TRangeBar *bar : { view.horizontalBar(), view.verticalBar() }) {
        EXPECT_FALSE(bar->isEnabled());
        EXPECT_EQ(bar->Range(), 0);
        EXPECT_EQ(bar->PositionAsInteger(), 0);
    }
}

TEST_F(BoardWidget, BarsReachPastTheFarthestCardAndSitAlongTheEdges)
{
    TmmObjectBase *cell = view.AddCell(10, 10);
    cell->Width = 250;
    cell->Height = 400;
    view.UpdateView();
    EXPECT_FALSE(view.horizontalBar()->isEnabled()) << "10 + 260 + 100 fits 400";
    EXPECT_TRUE(view.verticalBar()->isEnabled());
    // The same sum as for the width: top 10, height 400 plus 10, and 100 beyond give 520, which is
    // more than the 300 of the view.
    EXPECT_EQ(view.verticalBar()->Range(), 520);
    EXPECT_EQ(view.verticalBar()->Increment(), 300);
    // Bars are 16 thick and keep one pixel free at both ends. The vertical one starts at 400 - 16
    // = 384 and is 282 long, leaving the corner to neither bar.
    EXPECT_EQ(view.verticalBar()->geometry(), QRect(384, 1, 16, 300 - 16 - 2));
    EXPECT_EQ(view.horizontalBar()->geometry(), QRect(1, 300 - 16 - 1, 400 - 16 - 2, 16));
}

TEST_F(BoardWidget, MouseMovesASelectedCardInBoardPointsOfTheScrolledView)
{
    TmmObjectBase *cell = view.AddCell(50, 400);
    view.UpdateView();
    view.verticalBar()->setPosition(350);
    drag({ 60, 60 }, { 90, 80 }); // board point (60, 410)
    EXPECT_TRUE(cell->Selected);
    EXPECT_EQ(view.board().FocusedCell(), cell);
    // The card moves by the mouse's travel of (30, 20): 50 + 30 and 400 + 20. The scroll offset
    // must not be added a second time.
    EXPECT_EQ(QPoint(cell->Left, cell->Top), QPoint(80, 420));
    EXPECT_TRUE(view.board().Modified);
}

TEST_F(BoardWidget, MouseResizesFromTheEdgeAndTheCursorSaysSo)
{
    TmmObjectBase *cell = view.AddCell(100, 100);
    // No button is held here: the cursor has to change on hovering alone, before any press.
    send(QEvent::MouseMove, { 202, 130 }, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(view.cursor().shape(), Qt::SizeHorCursor);
    drag({ 202, 130 }, { 252, 130 });
    // The mouse travels 50 to the right and the width ends at 150.
    EXPECT_EQ(cell->Width, 150);
    drag({ 150, 177 }, { 150, 50 }); // bottom edge far up: stops at the minimum height
    EXPECT_EQ(cell->Height, 20);
}

TEST_F(BoardWidget, DoubleClickIsReportedOnceAndMovesNothing)
{
    TmmObjectBase *cell = view.AddCell(100, 100);
    int doubleClicks = 0;
    QObject::connect(&view, &TMindscape::doubleClicked, [&] { ++doubleClicks; });
    send(QEvent::MouseButtonPress, { 120, 120 }, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, { 120, 120 }, Qt::LeftButton, Qt::NoButton);
    // Only 200 on the clock since the first press, unlike the full second that drag() leaves.
    clock.tick(200);
    send(QEvent::MouseButtonDblClick, { 120, 120 }, Qt::LeftButton, Qt::LeftButton);
    // The button is still held after the double click, so this move would drag the card by (30,
    // 30) if the double click had started a drag.
    send(QEvent::MouseMove, { 150, 150 }, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, { 150, 150 }, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(QPoint(cell->Left, cell->Top), QPoint(100, 100));
}

TEST_F(BoardWidget, AutoArrangedBoardRearrangesWhenResized)
{
    view.board().AutoArrange = true;
    for (int i = 0; i < 4; ++i)
        view.AddCell(0, 0);
    view.resize(350, 300);
    // At 350 wide the third card opens a second row. At 600 it fits the first row, two steps of
    // 110 after the left margin: 10 + 2 * 110 = 230.
    EXPECT_EQ(QPoint(view.board().Cells()[2]->Left, view.board().Cells()[2]->Top), QPoint(10, 95));
    view.resize(600, 300);
    EXPECT_EQ(QPoint(view.board().Cells()[2]->Left, view.board().Cells()[2]->Top), QPoint(230, 10));
}

TEST_F(BoardWidget, ShowsTheCardsAndTheBarsOnScreen)
{
    view.board().Defaults.HasShadow = true;
    for (int i = 0; i < 3; ++i)
        view.AddCell(20 + 130 * i, 20 + 40 * i)->Text = QStringLiteral("A card on the board");
    view.AddCell(150, 420);
    view.UpdateView();
    // A drag without distance is a plain click on the first card, which lies at (20, 20).
    drag({ 30, 30 }, { 30, 30 });
    const QImage shot = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    shot.save(testOutputPath("board-widget.png"));
    // Both probes fall in the first card: y = 80 is well below its top edge at 20, y = 22 just
    // under it.
    EXPECT_EQ(shot.pixel(100, 80), 0xFFFFFFFFu) << "card body";
    EXPECT_EQ(shot.pixel(100, 22), 0xFFFFFF00u) << "title band";
    EXPECT_TRUE(view.verticalBar()->isEnabled());
}
