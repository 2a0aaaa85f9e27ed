// Middle-button panning: the cursor by offset, and scrolling every 100 ms while the button is held.
#include "ui/middlebuttonpanner.h"
#include "cursordirection.h"
#include "mouseevents.h"
#include "platform/clock/fakeclock.h"
#include "ui/rangebarscrollbar.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

// The table pins the borders between the directions. An offset of 7 on both axes still shows the
// all-ways cursor, and a sideways part counts only from 9. With dx at 8 or less the sign of dy
// alone chooses, so (8, 0) and (-8, 20) give MoveS while (0, -8) gives MoveN.
TEST(PanCursor, ShowsTheDirectionOfThePointersOffset)
{
    struct
    {
        int dx, dy;
        PanCursor cursor;
    } cases[] = { { 0, 0, PanCursor::MoveAll }, { 7, -7, PanCursor::MoveAll }, { 8, 0, PanCursor::MoveS },
        { -8, 20, PanCursor::MoveS }, { 0, -8, PanCursor::MoveN }, { -9, -9, PanCursor::MoveNW },
        { -9, 8, PanCursor::MoveW }, { -9, 9, PanCursor::MoveSW }, { 9, -9, PanCursor::MoveNE },
        { 9, 8, PanCursor::MoveE }, { 9, 9, PanCursor::MoveSE } };
    for (const auto &c : cases)
        EXPECT_EQ(panCursorFor(c.dx, c.dy), c.cursor) << c.dx << "," << c.dy;
}

// Each cursor's arrow heads lie on the side of the hot spot the view moves to; the all-ways cursor's balance.
TEST(PanCursor, EachPicturePointsTheWayTheViewMoves)
{
    const struct
    {
        PanCursor cursor;
        QPoint side;
    } cases[] = { { PanCursor::MoveAll, QPoint(0, 0) }, { PanCursor::MoveN, QPoint(0, -1) },
        { PanCursor::MoveS, QPoint(0, 1) }, { PanCursor::MoveE, QPoint(1, 0) }, { PanCursor::MoveW, QPoint(-1, 0) },
        { PanCursor::MoveNE, QPoint(1, -1) }, { PanCursor::MoveNW, QPoint(-1, -1) },
        { PanCursor::MoveSE, QPoint(1, 1) }, { PanCursor::MoveSW, QPoint(-1, 1) } };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cursor));
        const QCursor cursor = PanCursorPictures::cursor(c.cursor);
        EXPECT_EQ(cursor.hotSpot(), QPoint(PanCursorPictures::Side / 2, PanCursorPictures::Side / 2));
        EXPECT_EQ(cursorDirection(cursor), c.side);
        const QImage picture = PanCursorPictures::picture(c.cursor);
        EXPECT_EQ(qAlpha(picture.pixel(PanCursorPictures::Side / 2, PanCursorPictures::Side / 2)), 0)
            << "the ring is open at the hot spot, so the page under it shows";
    }
}

TEST(MiddleButtonPanner, ScrollsByTheOffsetEveryIntervalWhileHeld)
{
    FakeClock clock;
    QScrollArea area;
    auto *content = new QLabel;
    // Far larger than the 300 x 200 area, so both scroll bars have room to move.
    content->setFixedSize(2000, 2000);
    area.setWidget(content);
    installRangeBars(&area);
    area.resize(300, 200);
    area.show();
    // Showing and laying out the area gives the scroll bars their ranges, which the panning below
    // needs.
    QApplication::processEvents();
    auto *panner = new MiddleButtonPanner(&area, 3);
    QWidget *viewport = area.viewport();

    sendMouse(*viewport, QEvent::MouseButtonPress, QPoint(100, 100), Qt::MiddleButton, Qt::MiddleButton);
    // The offset from the press at (100, 100) is now (5, -2). Each tick adds the whole 5 sideways,
    // 15 after three ticks, while -2 divided by the panner's 3 leaves no vertical step.
    sendMouse(*viewport, QEvent::MouseMove, QPoint(105, 98), Qt::NoButton, Qt::MiddleButton);
    EXPECT_TRUE(panner->isPanning());
    clock.tick(MiddleButtonPanner::PanInterval * 3);
    EXPECT_EQ(area.horizontalScrollBar()->value(), 15);
    EXPECT_EQ(area.verticalScrollBar()->value(), 0) << "less than one vertical step above the anchor";
    // Both parts of the offset are within 7, so the cursor stays the all-ways one although the
    // view already scrolls.
    EXPECT_EQ(cursorDirection(viewport->cursor()), QPoint(0, 0));

    sendMouse(*viewport, QEvent::MouseMove, QPoint(100, 130), Qt::NoButton, Qt::MiddleButton);
    // The offset is now (0, 30), measured from the press and not from the last move, and one tick
    // scrolls 30 / 3 = 10 down.
    clock.tick(MiddleButtonPanner::PanInterval);
    EXPECT_EQ(area.verticalScrollBar()->value(), 10);
    EXPECT_EQ(cursorDirection(viewport->cursor()), QPoint(0, 1));

    sendMouse(*viewport, QEvent::MouseButtonRelease, QPoint(100, 130), Qt::MiddleButton, Qt::NoButton);
    EXPECT_FALSE(panner->isPanning());
    // A timer still running after the release would add 10 at each of these five ticks.
    clock.tick(MiddleButtonPanner::PanInterval * 5);
    EXPECT_EQ(area.verticalScrollBar()->value(), 10);
}
