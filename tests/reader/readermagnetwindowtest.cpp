// The reader's main window on a real X display: a move of it that has settled snaps it to the work area's edges.
#include "platform/clock/fakeclock.h"
#include "reader/controls/acformmagnet.h"
#include "readerwindowfixture.h"
#include "ui/controlsbuild.h"
#include "ui/windowmagnet.h"
#include "ui/winmagnetform.h"

#include <QElapsedTimer>
#include <QProcess>

namespace {

// Lets the window system deliver the move, the magnet's settle delay pass, and what its correction caused.
void settle(FakeClock &clock)
{
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    clock.tick(WindowMagnet::SettleDelay);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// make test runs this again on an Xvfb display (the "X11" in its name selects it).
class ReaderMagnetOnX11 : public ReaderWindowFixture
{
protected:
    ReaderMagnetOnX11() { SetControlsBuild(TControlsBuild::Reader); }
    ~ReaderMagnetOnX11() override { SetControlsBuild(TControlsBuild::Editor); }
};

TEST_F(ReaderMagnetOnX11, TheReaderWindowMovedNearAWorkAreaEdgeSnapsToIt)
{
    if (!WindowMagnet::snappingSupported())
        GTEST_SKIP() << "this window system places windows itself";
    FakeClock clock;
    auto window = openBook(DataFileFixture::sampleDocument("4.0"));
    window->resize(500, 400);
    showStarted(*window);
    settle(clock);
    const QRect area = window->acFormMagnet1->WorkArea;
    ASSERT_FALSE(area.isEmpty());
    const QSize frame = window->frameGeometry().size();
    const int middleX = area.left() + 200;
    const int middleY = area.top() + 150;
    const int rightStop = area.right() + 1 - frame.width();
    const int bottomStop = area.bottom() + 1 - frame.height();
    const struct
    {
        const char *where;
        QPoint movedTo;
        QPoint settled;
    } cases[] = {
        { "15 from the top", { middleX, area.top() + 15 }, { middleX, area.top() } },
        { "16 from the top", { middleX, area.top() + 16 }, { middleX, area.top() + 16 } },
        { "10 from the left", { area.left() + 10, middleY }, { area.left(), middleY } },
        { "12 from the right", { rightStop - 12, middleY }, { rightStop, middleY } },
        { "5 beyond the bottom", { middleX, bottomStop + 5 }, { middleX, bottomStop } },
        { "30 from the left and 3 from the top", { area.left() + 30, area.top() + 3 },
            { area.left() + 30, area.top() } },
        { "in the middle", { middleX, middleY }, { middleX, middleY } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        window->move(c.movedTo);
        settle(clock);
        EXPECT_EQ(window->frameGeometry().topLeft(), c.settled);
    }
}

// The mouse as the X server gives it, through xdotool: the window manager moves the window it drags.
void xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(tool.waitForFinished(5000)) << arguments.join(u' ').toStdString();
}

TEST_F(ReaderMagnetOnX11, TheReaderWindowDraggedByItsTitleBarNearTheTopSnapsOnceReleased)
{
    if (!WindowMagnet::snappingSupported())
        GTEST_SKIP() << "this window system places windows itself";
    FakeClock clock;
    auto window = openBook(DataFileFixture::sampleDocument("4.0"));
    window->resize(500, 400);
    showStarted(*window);
    settle(clock);
    const QRect area = window->acFormMagnet1->WorkArea;
    window->move(area.left() + 200, area.top() + 200);
    settle(clock);
    const int titleBar = window->geometry().top() - window->frameGeometry().top();
    if (titleBar <= 0 || QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("version") }) != 0)
        GTEST_SKIP() << "no window manager draws a title bar to drag, or no xdotool";
    // Pressed on the title bar, dragged 190 up and 50 right in steps, and let go 10 below the top.
    const QPoint grip = window->frameGeometry().topLeft() + QPoint(150, titleBar / 2);
    xdotool({ "mousemove", QString::number(grip.x()), QString::number(grip.y()) });
    xdotool({ "mousedown", "1" });
    for (int step = 1; step <= 19; ++step) {
        xdotool({ "mousemove", QString::number(grip.x() + 50 * step / 19), QString::number(grip.y() - 10 * step) });
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    xdotool({ "mouseup", "1" });
    ASSERT_TRUE(processEventsUntil([&] { return window->frameGeometry().top() < area.top() + 20; }, 3000))
        << "the window manager moved the window";
    settle(clock);
    EXPECT_EQ(window->frameGeometry().top(), area.top());
    EXPECT_EQ(window->frameGeometry().left(), area.left() + 250);
}

// The mouse pressed at a screen point, moved by delta in steps and let go, as a user drags.
void dragWithTheMouse(QPoint from, QPoint delta)
{
    // The window manager takes its time over each step; a release before it caught up drops the window short.
    const auto pause = [] {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    xdotool({ "mousemove", QString::number(from.x()), QString::number(from.y()) });
    pause();
    xdotool({ "mousedown", "1" });
    pause();
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = from + delta * step / 10;
        xdotool({ "mousemove", QString::number(at.x()), QString::number(at.y()) });
        pause();
    }
    pause();
    xdotool({ "mouseup", "1" });
}

// The window dragged by its title bar by delta. A press the window manager missed (it moved nothing) is tried
// again, up to three times; true once the window stands where it was let go.
bool dragByTitleBar(QWidget &window, int titleBar, QPoint delta)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QPoint was = window.frameGeometry().topLeft();
        dragWithTheMouse(was + QPoint(100, titleBar / 2), delta);
        if (processEventsUntil([&] { return window.frameGeometry().topLeft() == was + delta; }, 3000))
            return true;
        if (window.frameGeometry().topLeft() != was)
            return false;
    }
    return false;
}

TEST_F(ReaderMagnetOnX11, AWindowDraggedNearAnotherSnapsToItAndGlueTakesItAlong)
{
    if (!WindowMagnet::snappingSupported())
        GTEST_SKIP() << "this window system places windows itself";
    FakeClock clock;
    TWinMagnetForm first, second;
    auto *firstMagnet = new TacFormMagnet(&first);
    new TacFormMagnet(&second);
    for (TWinMagnetForm *window : { &first, &second }) {
        window->resize(300, 200);
        window->show();
    }
    settle(clock);
    // Placed once their frames are known, so that the title bars are where the mouse will press.
    const auto titleBarOf = [](QWidget &window) { return window.geometry().top() - window.frameGeometry().top(); };
    processEventsUntil([&] { return titleBarOf(first) > 0 && titleBarOf(second) > 0; }, 3000);
    const int titleBar = titleBarOf(second);
    const QRect area = firstMagnet->WorkArea;
    first.move(area.left() + 100, area.top() + 100);
    second.move(area.left() + 600, area.top() + 400);
    processEventsUntil([&] {
        return first.frameGeometry().topLeft() == area.topLeft() + QPoint(100, 100)
            && second.frameGeometry().topLeft() == area.topLeft() + QPoint(600, 400);
    }, 3000);
    settle(clock);
    if (titleBar <= 0 || QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("version") }) != 0)
        GTEST_SKIP() << "no window manager draws a title bar to drag, or no xdotool";

    // The second dragged by its title bar to 12 pixels right of the first: it snaps edge to edge.
    const int firstRight = first.frameGeometry().left() + first.frameGeometry().width();
    const QPoint target(firstRight + 12, area.top() + 150);
    ASSERT_TRUE(dragByTitleBar(second, titleBar, target - second.frameGeometry().topLeft()))
        << "the window manager moved the window where it was let go, not to " << second.frameGeometry().left() << ","
        << second.frameGeometry().top();
    settle(clock);
    EXPECT_EQ(second.frameGeometry().topLeft(), QPoint(firstRight, area.top() + 150));

    // 30 pixels away, beyond the snap distance of 20, it stays where it was let go.
    ASSERT_TRUE(dragByTitleBar(second, titleBar, QPoint(30, 0)));
    settle(clock);
    EXPECT_EQ(second.frameGeometry().left(), firstRight + 30);

    // Back beside it, and with Glue on the first, dragging the first takes the second along.
    ASSERT_TRUE(dragByTitleBar(second, titleBar, QPoint(-25, 0)));
    settle(clock);
    ASSERT_EQ(second.frameGeometry().left(), firstRight);
    const QPoint offset = second.frameGeometry().topLeft() - first.frameGeometry().topLeft();
    firstMagnet->Settings.Glue = true;
    const QPoint firstWas = first.frameGeometry().topLeft();
    ASSERT_TRUE(dragByTitleBar(first, titleBar, QPoint(60, 120)));
    settle(clock);
    EXPECT_EQ(first.frameGeometry().topLeft(), firstWas + QPoint(60, 120));
    EXPECT_EQ(second.frameGeometry().topLeft() - first.frameGeometry().topLeft(), offset);
}

TEST_F(ReaderMagnetOnX11, AClientAreaDragMovesTheWindowOnlyWhenItIsDragable)
{
    if (!WindowMagnet::snappingSupported())
        GTEST_SKIP() << "this window system places windows itself";
    if (QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("version") }) != 0)
        GTEST_SKIP() << "no xdotool";
    FakeClock clock;
    TWinMagnetForm window;
    auto *magnet = new TacFormMagnet(&window);
    window.resize(300, 200);
    window.show();
    settle(clock);
    // The drag is handed to the window manager, as a title-bar drag is: without one nothing moves a window.
    if (!processEventsUntil([&] { return window.geometry().top() > window.frameGeometry().top(); }, 3000))
        GTEST_SKIP() << "no window manager frames the window to move it";
    const QRect area = magnet->WorkArea;
    window.move(area.left() + 300, area.top() + 300);
    processEventsUntil([&] { return window.frameGeometry().topLeft() == area.topLeft() + QPoint(300, 300); }, 3000);
    settle(clock);

    // A drag inside the window moves nothing until the window is dragable, then moves it with the mouse.
    const auto dragInside = [&] {
        const QPoint was = window.frameGeometry().topLeft();
        dragWithTheMouse(window.mapToGlobal(QPoint(150, 120)), QPoint(80, 60));
        processEventsUntil([&] { return window.frameGeometry().topLeft() == was + QPoint(80, 60); }, 2000);
        settle(clock);
        return window.frameGeometry().topLeft() - was;
    };
    EXPECT_EQ(dragInside(), QPoint(0, 0));
    magnet->FormDragable = true;
    EXPECT_EQ(dragInside(), QPoint(80, 60));
}

TEST_F(ReaderMagnetOnX11, TheScreenEdgeSettingsTheActiveSwitchAndSnapNowDecideWhereAMoveEnds)
{
    if (!WindowMagnet::snappingSupported())
        GTEST_SKIP() << "this window system places windows itself";
    FakeClock clock;
    TWinMagnetForm window;
    auto *magnet = new TacFormMagnet(&window);
    window.resize(300, 200);
    window.show();
    settle(clock);
    processEventsUntil([&] { return window.geometry().top() > window.frameGeometry().top(); }, 3000);
    const QRect area = magnet->WorkArea;
    // The window manager may still place the window as it maps it: a move it overrode is made again.
    const auto moveTo = [&](QPoint offset) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            window.move(area.topLeft() + offset);
            if (processEventsUntil([&] { return window.frameGeometry().topLeft() == area.topLeft() + offset; }, 1000))
                break;
        }
        settle(clock);
        return window.frameGeometry().topLeft() - area.topLeft();
    };

    magnet->Settings.ScreenPower = 40;
    EXPECT_EQ(moveTo({ 200, 30 }), QPoint(200, 0)) << "30 from the top snaps with a distance of 40";
    EXPECT_EQ(moveTo({ 200, 45 }), QPoint(200, 45));
    magnet->Settings.ScreenPower = 16;
    magnet->Settings.Edges = meLeft | meRight | meBottom;
    EXPECT_EQ(moveTo({ 200, 5 }), QPoint(200, 5)) << "the top edge is off";
    EXPECT_EQ(moveTo({ 5, 100 }), QPoint(0, 100)) << "the left edge is on";
    magnet->Settings.Edges = meAll;

    // Switched off it leaves the window where it was moved; switched on, or asked to, it snaps at once.
    magnet->setActive(false);
    EXPECT_EQ(moveTo({ 200, 10 }), QPoint(200, 10));
    magnet->setActive(true);
    processEventsUntil([&] { return window.frameGeometry().top() == area.top(); }, 3000);
    EXPECT_EQ(window.frameGeometry().topLeft() - area.topLeft(), QPoint(200, 0));
    magnet->setActive(false);
    EXPECT_EQ(moveTo({ 8, 100 }), QPoint(8, 100));
    magnet->SnapNow();
    processEventsUntil([&] { return window.frameGeometry().left() == area.left(); }, 3000);
    EXPECT_EQ(window.frameGeometry().topLeft() - area.topLeft(), QPoint(0, 100));
}

} // namespace
