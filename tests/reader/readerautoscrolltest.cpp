// The reader's auto-scroll: what each tick does, the mouse's thirds of the page, and the window scrolling a book
// on the test clock.
#include "reader/readerautoscroll.h"
#include "platform/clock/fakeclock.h"
#include "platform/richtext/richview.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "userinput.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

using TickWork = TReaderAutoScroll::TickWork;

// Each row is one call of Tick. Times are in whole seconds: with the note shown at 10, a page at
// its end still waits at 12, because 2 is not more than 2, and moves on at 13.
TEST(ReaderAutoScroll, EachTickScrollsUntilTheEndThenWaitsMoreThanTwoSecondsForTheNextNote)
{
    // The end of the page is where position equals maximum, so a page of { 0, 0 } is at its end
    // from the start and only the wait is left. While a note is loading Tick does nothing, even
    // with scrolling on.
    const struct
    {
        bool scrolling;
        bool loading;
        TReaderAutoScroll::Page page;
        qint64 now;
        qint64 shown;
        TickWork work;
    } cases[] = {
        { false, false, { 0, 100 }, 10, 0, TickWork::Nothing },
        { true, true, { 0, 100 }, 10, 0, TickWork::Nothing },
        { true, false, { 0, 100 }, 0, 0, TickWork::Scroll },
        { true, false, { 100, 100 }, 12, 10, TickWork::Nothing },
        { true, false, { 100, 100 }, 13, 10, TickWork::NextNote },
        { true, false, { 0, 0 }, 13, 10, TickWork::NextNote }, // the page fits the view
        { true, false, { 0, 0 }, 11, 10, TickWork::Nothing },
    };
    for (const auto &c : cases) {
        // A new object for each row, so that no step or state of one row reaches the next.
        TReaderAutoScroll scroll;
        if (c.scrolling)
            scroll.Start(TReaderAutoScroll::Medium);
        EXPECT_EQ(scroll.Tick(c.loading, c.page, c.now, c.shown), c.work)
            << c.scrolling << c.loading << " at " << c.page.position << " of " << c.page.maximum << ", " << c.now
            << " s after " << c.shown;
    }
}

// The view is 300 high here, so its thirds meet at 100 and 200. From rest, 10 gives the step -1
// and 290 gives 1. The middle third stops a scroll already running, but the opposite outer third
// does not turn it round: a step of 1 stays 1 at 10.
TEST(ReaderAutoScroll, TheMouseScrollsUpInTheTopThirdDownInTheBottomAndStopsInTheMiddle)
{
    const struct
    {
        int startStep; // 0: not scrolling
        int y;
        bool scrolling;
        int step;
    } cases[] = {
        { 0, 10, true, -1 },
        { 0, 0, false, 0 }, // the edge itself is no third
        { 0, 150, false, 0 },
        { 0, 290, true, 1 },
        { 0, 300, false, 0 },
        { 1, 150, false, 0 },
        { 1, 10, true, 1 }, // already scrolling: the way on stays
        { -1, 290, true, -1 },
    };
    for (const auto &c : cases) {
        TReaderAutoScroll scroll;
        scroll.SetMouseMoveScrolling(true);
        if (c.startStep != 0)
            scroll.Start(c.startStep);
        scroll.MouseMoved(c.y, 300);
        EXPECT_EQ(scroll.AutoScrolling(), c.scrolling) << "from " << c.startStep << " at " << c.y;
        EXPECT_EQ(scroll.Step(), c.step) << "from " << c.startStep << " at " << c.y;
    }
    // The same move to 10 started a scroll in the first row above; only the mode differs here.
    TReaderAutoScroll off;
    off.MouseMoved(10, 300);
    EXPECT_FALSE(off.AutoScrolling()) << "without mouse-move mode the mouse does nothing";
}

TEST(ReaderAutoScroll, StoppingClearsTheStepAndMouseMoveMode)
{
    TReaderAutoScroll scroll;
    scroll.SetMouseMoveScrolling(true);
    scroll.Start(TReaderAutoScroll::Fast);
    scroll.Stop();
    EXPECT_FALSE(scroll.AutoScrolling());
    EXPECT_EQ(scroll.Step(), 0);
    EXPECT_FALSE(scroll.MouseMoveScrolling());
    // Stop has cleared the mode, so it is set again. The scroll is then started by Start and not
    // by the mouse, which shows that leaving the mode ends a scroll however it began.
    scroll.SetMouseMoveScrolling(true);
    scroll.Start(-1);
    scroll.SetMouseMoveScrolling(false);
    EXPECT_FALSE(scroll.AutoScrolling()) << "unchecking mouse-move mode stops scrolling";
}

// The clock belongs to the fixture and so outlives the windows, which the tests hold in local
// variables. Time for the scrolling passes only through clock.tick, so the number of ticks is
// exact.
class ReaderAutoScrollWindow : public ReaderWindowFixture
{
protected:
    FakeClock clock;

    std::unique_ptr<TMainReaderForm> bookWindow()
    {
        // The length is bounded on both sides: the page must be more than three Medium steps
        // taller than the view, yet short enough to reach its end in under two seconds of ticks.
        QStringList longPage;
        for (int i = 0; i < 30; ++i)
            longPage << QStringLiteral("Line %1 of a long note").arg(i);
        auto window = openBook(SearchBook::document({
            { 1, QStringLiteral("Long"), longPage },
            { 2, QStringLiteral("Short"), { QStringLiteral("A short note") } },
        }));
        window->resize(600, 400);
        showStarted(*window);
        return window;
    }
    // Finds the item by its exact caption. A caption that is not in the menu records a failure and
    // gives nullptr, at which choose gives up.
    static QAction *speedItem(TMainReaderForm &window, const char *caption)
    {
        for (QAction *item : window.AutoScrollMenu->actions()) {
            if (item->text() == QLatin1String(caption))
                return item;
        }
        ADD_FAILURE() << "no speed " << caption;
        return nullptr;
    }
    // The item of the status bar's auto-scroll menu chosen with the mouse: the button's menu waits for it.
    static void choose(TMainReaderForm &window, const char *caption)
    {
        auto *button = qobject_cast<QToolButton *>(window.StatusBar->widgetForAction(window.actAutoScroll));
        ASSERT_TRUE(button && button->isVisible());
        QAction *item = speedItem(window, caption);
        ASSERT_TRUE(item);
        QMenu *menu = window.AutoScrollMenu;
        // Queued before the click, because the click returns only after the menu has closed. The
        // timer fires while the menu is open and picks the item, which closes it again.
        QTimer::singleShot(0, &window, [menu, item] {
            ASSERT_TRUE(processEventsUntil([menu] { return menu->isVisible(); }, 3000));
            UserInput::leftClick(menu, menu->actionGeometry(item).center());
        });
        UserInput::leftClick(button, button->rect().center());
        EXPECT_FALSE(menu->isVisible());
    }
};

TEST_F(ReaderAutoScrollWindow, MediumMoves8PixelsEvery50MsThenShowsTheNextNoteAndStopsAfterTheLast)
{
    auto window = bookWindow();
    focusItem(*window, 1);
    choose(*window, "Medium");
    EXPECT_TRUE(speedItem(*window, "Medium")->isChecked());
    EXPECT_FALSE(speedItem(*window, "Fast")->isChecked());
    clock.tick(TReaderAutoScroll::TickInterval * 3);
    EXPECT_EQ(window->rv->scrollY(), 3 * TReaderAutoScroll::Medium);

    const int maximum = window->rv->verticalScrollBar()->maximum();
    ASSERT_GT(maximum, 3 * TReaderAutoScroll::Medium);
    // Counts the ticks still needed after the first three, rounded up: with a step of 8 and a
    // maximum of 100, the 76 pixels left take (76 + 7) / 8 = 10 ticks, the last of them cut short
    // at the maximum.
    const int ticksToEnd
        = (maximum - 3 * TReaderAutoScroll::Medium + TReaderAutoScroll::Medium - 1) / TReaderAutoScroll::Medium;
    // Within three seconds of showing the note the end is reached; the note stays until more than 2 whole seconds.
    ASSERT_LT(ticksToEnd * TReaderAutoScroll::TickInterval, 2000) << "the fixture's note is too long";
    clock.tick(qint64(ticksToEnd) * TReaderAutoScroll::TickInterval);
    EXPECT_EQ(window->rv->scrollY(), maximum);
    // Subtracting tickCount turns the argument into a point on the clock. The wait runs from the
    // showing of the note, not from reaching its end: 2900 ms is still 2 whole seconds, 3050 ms is
    // 3.
    clock.tick(2900 - clock.tickCount());
    EXPECT_EQ(window->focusedNode()->item.Id, 1);
    clock.tick(3050 - clock.tickCount());
    EXPECT_EQ(window->focusedNode()->item.Id, 2);

    // Long enough for the second note's wait to run out as well. With no note after it, the focus
    // stays and the scroll, its timer and the menu's check mark all go off.
    clock.tick(3100);
    EXPECT_EQ(window->focusedNode()->item.Id, 2);
    EXPECT_FALSE(window->AutoScroll.AutoScrolling()) << "after the last note it stops";
    EXPECT_FALSE(window->Timer1->isActive());
    EXPECT_FALSE(speedItem(*window, "Medium")->isChecked());
}

TEST_F(ReaderAutoScrollWindow, MouseMoveScrollingFollowsThePointersThird)
{
    auto window = bookWindow();
    focusItem(*window, 1);
    QWidget *page = window->rv->viewport();
    // Sends the move straight to the viewport, in its own coordinates, so the test does not depend
    // on where the real pointer is.
    const auto moveTo = [&](int y) {
        QMouseEvent move(QEvent::MouseMove, QPointF(50, y), page->mapToGlobal(QPointF(50, y)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page, &move);
    };
    QAction *mouseMode = window->command(QStringLiteral("actMouseMoveScrolling"));
    // Five pixels above the bottom, since the edge itself belongs to no third.
    moveTo(page->height() - 5);
    EXPECT_FALSE(window->AutoScroll.AutoScrolling()) << "the mode is off";
    choose(*window, "Use Mouse Move Scrolling");
    moveTo(page->height() - 5);
    EXPECT_EQ(window->AutoScroll.Step(), 1);
    // Four ticks at a step of 1 make 4 pixels.
    clock.tick(TReaderAutoScroll::TickInterval * 4);
    EXPECT_EQ(window->rv->scrollY(), 4);
    moveTo(page->height() / 2);
    clock.tick(TReaderAutoScroll::TickInterval * 4);
    EXPECT_EQ(window->rv->scrollY(), 4) << "resting in the middle third stops";
    // The middle third has already stopped the scroll, so what this choice shows is that stopping
    // from the menu also switches the mouse mode off.
    choose(*window, "Stop Scrolling");
    EXPECT_FALSE(mouseMode->isChecked());
}

} // namespace
