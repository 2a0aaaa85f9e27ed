// The reader's main window on a real X display: a move of it that has settled snaps it to the work area's edges.
#include "desktopwindows.h"
#include "platform/clock/fakeclock.h"
#include "reader/controls/acformmagnet.h"
#include "platform/richtext/richview.h"
#include "reader/esearchform.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/samplebook.h"
#include "support/screensettle.h"
#include "ui/controlsbuild.h"
#include "ui/windowmagnet.h"
#include "ui/winmagnetform.h"

namespace {

using namespace DesktopWindows;

// make test runs this again on an Xvfb display (the "X11" in its name selects it).
class ReaderMagnetOnX11 : public ReaderWindowFixture
{
protected:
    ReaderMagnetOnX11() { SetControlsBuild(TControlsBuild::Reader); }
    ~ReaderMagnetOnX11() override { SetControlsBuild(TControlsBuild::Editor); }

    // Why the test cannot run here; empty when it can.
    static QString missing(bool needsWindowManager)
    {
        if (!WindowMagnet::snappingSupported())
            return QStringLiteral("this window system places windows itself");
        if (!toolsPresent())
            return QStringLiteral("no xdotool, xprop or xwininfo");
        if (needsWindowManager && !windowManagerRuns())
            return QStringLiteral("no window manager runs on this display");
        return {};
    }

    // Plain magnet windows of 300 x 200, shown, framed and placed where the window manager put them.
    static TacFormMagnet *showMagnetWindow(FakeClock &clock, TWinMagnetForm &window)
    {
        auto *magnet = new TacFormMagnet(&window);
        window.resize(300, 200);
        window.show();
        EXPECT_TRUE(processEventsUntil([&] { return window.windowHandle()->isExposed(); }, 3000));
        settleMoves(clock, { &window });
        return magnet;
    }
};

// A dock across the top of the screen that keeps its height from the other windows, as a panel does: the
// window manager takes it off the work area.
class TopDock
{
public:
    explicit TopDock(int height)
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        m_dock.setWindowFlag(Qt::FramelessWindowHint);
        m_dock.setGeometry(screen.left(), screen.top(), screen.width(), height);
        const WId id = m_dock.winId();
        // The window is made on the X server before another program sets its properties.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const QString across = QStringLiteral("%1,%2").arg(screen.left()).arg(screen.right());
        setProperty(id, QStringLiteral("_NET_WM_WINDOW_TYPE"), QStringLiteral("32a"),
            QStringLiteral("_NET_WM_WINDOW_TYPE_DOCK"));
        setProperty(id, QStringLiteral("_NET_WM_STRUT"), QStringLiteral("32c"), QStringLiteral("0,0,%1,0").arg(height));
        setProperty(id, QStringLiteral("_NET_WM_STRUT_PARTIAL"), QStringLiteral("32c"),
            QStringLiteral("0,0,%1,0,0,0,0,0,%2,0,0").arg(height).arg(across));
        m_dock.show();
    }
    ~TopDock()
    {
        m_dock.hide();
        const QScreen *screen = QGuiApplication::primaryScreen();
        processEventsUntil([&] { return screen->availableGeometry() == screen->geometry(); }, 3000);
    }

private:
    QWidget m_dock;
};

#define SKIP_UNLESS_THE_DESKTOP_SERVES(needsWindowManager)                                                             \
    if (const QString why = missing(needsWindowManager); !why.isEmpty())                                               \
    GTEST_SKIP() << why.toStdString()

TEST_F(ReaderMagnetOnX11, TheReaderWindowMovedNearAWorkAreaEdgeSnapsToIt)
{
    SKIP_UNLESS_THE_DESKTOP_SERVES(false);
    FakeClock clock;
    auto window = openBook(DataFileFixture::sampleDocument("4.0"));
    window->resize(500, 400);
    showStarted(*window);
    settleMoves(clock, { window.get() });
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
        moveSettled(clock, *window, c.movedTo);
        EXPECT_EQ(window->frameGeometry().topLeft(), c.settled);
    }
}

TEST_F(ReaderMagnetOnX11, TheReaderWindowDraggedByItsTitleBarNearTheTopSnapsOnceReleased)
{
    SKIP_UNLESS_THE_DESKTOP_SERVES(true);
    FakeClock clock;
    auto window = openBook(DataFileFixture::sampleDocument("4.0"));
    window->resize(500, 400);
    showStarted(*window);
    ASSERT_TRUE(waitForTitleBars({ window.get() }));
    const QRect area = window->acFormMagnet1->WorkArea;
    moveSettled(clock, *window, area.topLeft() + QPoint(200, 200));
    // Pressed on the title bar, dragged 190 up and 50 right, and let go 10 below the top.
    ASSERT_TRUE(dragByTitleBar(*window, QPoint(50, -190))) << "the window manager moved the window";
    settleMoves(clock, { window.get() });
    EXPECT_EQ(window->frameGeometry().top(), area.top());
    EXPECT_EQ(window->frameGeometry().left(), area.left() + 250);
}

TEST_F(ReaderMagnetOnX11, AWindowDraggedNearAnotherSnapsToItAndGlueTakesItAlongWhenOnGlueAgrees)
{
    SKIP_UNLESS_THE_DESKTOP_SERVES(true);
    FakeClock clock;
    TWinMagnetForm first, second;
    auto *firstMagnet = showMagnetWindow(clock, first);
    auto *secondMagnet = showMagnetWindow(clock, second);
    // Placed once their frames are known, so that the title bars are where the mouse will press.
    ASSERT_TRUE(waitForTitleBars({ &first, &second }));
    const QRect area = firstMagnet->WorkArea;
    moveSettled(clock, first, area.topLeft() + QPoint(100, 100));
    moveSettled(clock, second, area.topLeft() + QPoint(600, 400));
    int firstDragMoves = 0, secondDragMoves = 0;
    firstMagnet->OnDragMove = [&](TacFormMagnet *) { ++firstDragMoves; };
    secondMagnet->OnDragMove = [&](TacFormMagnet *) { ++secondDragMoves; };

    // The second dragged by its title bar to 12 pixels right of the first: it snaps edge to edge. The drag is
    // told move by move; the snap the magnet makes is not.
    const int firstRight = first.frameGeometry().left() + first.frameGeometry().width();
    const QPoint target(firstRight + 12, area.top() + 150);
    ASSERT_TRUE(dragByTitleBar(second, target - second.frameGeometry().topLeft()))
        << "the window manager moved the window where it was let go, not to " << second.frameGeometry().left() << ","
        << second.frameGeometry().top();
    EXPECT_GT(secondDragMoves, 0);
    secondDragMoves = 0;
    settleMoves(clock, { &first, &second });
    EXPECT_EQ(second.frameGeometry().topLeft(), QPoint(firstRight, area.top() + 150));
    EXPECT_EQ(secondDragMoves, 0);

    // 30 pixels away, beyond the snap distance of 20, it stays where it was let go.
    ASSERT_TRUE(dragByTitleBar(second, QPoint(30, 0)));
    settleMoves(clock, { &first, &second });
    EXPECT_EQ(second.frameGeometry().left(), firstRight + 30);

    // Back beside it, and with Glue on the first, dragging the first takes the second along once OnGlue agrees.
    ASSERT_TRUE(dragByTitleBar(second, QPoint(-25, 0)));
    settleMoves(clock, { &first, &second });
    ASSERT_EQ(second.frameGeometry().left(), firstRight);
    firstMagnet->Settings.Glue = true;
    std::vector<QWidget *> gluesAsked;
    bool glues = false;
    firstMagnet->OnGlue = [&](TacFormMagnet *magnet, QWidget *other, bool &accept) {
        EXPECT_EQ(magnet, firstMagnet);
        EXPECT_TRUE(accept);
        gluesAsked.push_back(other);
        accept = glues;
    };
    firstDragMoves = secondDragMoves = 0;
    const QPoint secondWas = second.frameGeometry().topLeft();
    const QPoint firstWas = first.frameGeometry().topLeft();
    ASSERT_TRUE(dragByTitleBar(first, QPoint(0, 120)));
    settleMoves(clock, { &first, &second });
    EXPECT_EQ(first.frameGeometry().topLeft(), firstWas + QPoint(0, 120));
    EXPECT_EQ(second.frameGeometry().topLeft(), secondWas) << "refused by OnGlue, it stays";
    EXPECT_EQ(gluesAsked, std::vector<QWidget *> { &second });
    EXPECT_GT(firstDragMoves, 0);
    EXPECT_EQ(secondDragMoves, 0);

    // Its right edge still lies on the second's left edge (the other axis is not compared): glued this time.
    glues = true;
    gluesAsked.clear();
    firstDragMoves = 0;
    const QPoint offset = second.frameGeometry().topLeft() - first.frameGeometry().topLeft();
    ASSERT_TRUE(dragByTitleBar(first, QPoint(60, 100)));
    settleMoves(clock, { &first, &second });
    EXPECT_EQ(first.frameGeometry().topLeft(), firstWas + QPoint(60, 220));
    EXPECT_EQ(second.frameGeometry().topLeft() - first.frameGeometry().topLeft(), offset);
    EXPECT_EQ(gluesAsked, std::vector<QWidget *> { &second });
    EXPECT_GT(firstDragMoves, 0);
    EXPECT_EQ(secondDragMoves, 0) << "moved along by the first, the second is not dragged";
}

TEST_F(ReaderMagnetOnX11, AClientAreaDragMovesTheWindowOnlyWhenItIsDragable)
{
    // The drag is handed to the window manager.
    SKIP_UNLESS_THE_DESKTOP_SERVES(true);
    FakeClock clock;
    TWinMagnetForm window;
    auto *magnet = showMagnetWindow(clock, window);
    ASSERT_TRUE(waitForTitleBars({ &window }));
    const QRect area = magnet->WorkArea;
    moveSettled(clock, window, area.topLeft() + QPoint(300, 300));

    // A drag inside the window moves nothing until the window is dragable, then moves it with the mouse.
    const auto dragInside = [&] {
        const QPoint was = window.frameGeometry().topLeft();
        dragWithTheMouse(window.mapToGlobal(QPoint(150, 120)), QPoint(80, 60));
        processEventsUntil([&] { return window.frameGeometry().topLeft() == was + QPoint(80, 60); }, 2000);
        settleMoves(clock, { &window });
        return window.frameGeometry().topLeft() - was;
    };
    EXPECT_EQ(dragInside(), QPoint(0, 0));
    magnet->FormDragable = true;
    EXPECT_EQ(dragInside(), QPoint(80, 60));
}

TEST_F(ReaderMagnetOnX11, TheScreenEdgeSettingsTheActiveSwitchAndSnapNowDecideWhereADropEnds)
{
    SKIP_UNLESS_THE_DESKTOP_SERVES(true);
    FakeClock clock;
    TWinMagnetForm window;
    auto *magnet = showMagnetWindow(clock, window);
    ASSERT_TRUE(waitForTitleBars({ &window }));
    const QRect area = magnet->WorkArea;
    // Put away from the edges, then dragged by its title bar and let go with its frame at the offset.
    const auto dropAt = [&](QPoint offset) {
        moveSettled(clock, window, area.topLeft() + QPoint(300, 300));
        const QPoint delta = area.topLeft() + offset - window.frameGeometry().topLeft();
        EXPECT_TRUE(dragByTitleBar(window, delta)) << "the window manager moved the window";
        settleMoves(clock, { &window });
        return window.frameGeometry().topLeft() - area.topLeft();
    };
    const unsigned noTop = meLeft | meRight | meBottom;
    const struct
    {
        const char *drop;
        int screenPower;
        unsigned edges;
        bool active;
        QPoint at;
        QPoint settles;
    } cases[] = {
        { "30 below the top, distance 40", 40, meAll, true, { 200, 30 }, { 200, 0 } },
        { "45 below the top, distance 40", 40, meAll, true, { 200, 45 }, { 200, 45 } },
        { "5 below the top, top edge off", 16, noTop, true, { 200, 5 }, { 200, 5 } },
        { "5 from the left, top edge off", 16, noTop, true, { 5, 100 }, { 0, 100 } },
        { "10 below the top, magnet off", 16, meAll, false, { 200, 10 }, { 200, 10 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.drop);
        magnet->Settings.ScreenPower = c.screenPower;
        magnet->Settings.Edges = c.edges;
        magnet->setActive(c.active);
        EXPECT_EQ(dropAt(c.at), c.settles);
    }

    // Switched on after that drop, or asked to while off, it snaps the window where it stands.
    magnet->setActive(true);
    settleMoves(clock, { &window });
    EXPECT_EQ(window.frameGeometry().topLeft() - area.topLeft(), QPoint(200, 0));
    magnet->setActive(false);
    EXPECT_EQ(dropAt({ 8, 100 }), QPoint(8, 100));
    magnet->SnapNow();
    settleMoves(clock, { &window });
    EXPECT_EQ(window.frameGeometry().topLeft() - area.topLeft(), QPoint(0, 100));
}

TEST_F(ReaderMagnetOnX11, AWindowDroppedBesideOneThatStaysOnTopByItsStyleDoesNotSnapToIt)
{
    SKIP_UNLESS_THE_DESKTOP_SERVES(true);
    FakeClock clock;
    TWinMagnetForm onTop(nullptr, Qt::WindowStaysOnTopHint);
    TWinMagnetForm madeTopmost, dragged;
    showMagnetWindow(clock, onTop);
    auto *madeTopmostMagnet = showMagnetWindow(clock, madeTopmost);
    auto *magnet = showMagnetWindow(clock, dragged);
    ASSERT_TRUE(waitForTitleBars({ &onTop, &madeTopmost, &dragged }));
    const QRect area = magnet->WorkArea;
    moveSettled(clock, onTop, area.topLeft() + QPoint(100, 100));
    moveSettled(clock, madeTopmost, area.topLeft() + QPoint(100, 450));
    // Kept above the others by its magnet, the window keeps its plain style.
    madeTopmostMagnet->setFormTopmost(true);
    const auto dropBeside = [&](const QWidget &other) {
        moveSettled(clock, dragged, area.topLeft() + QPoint(900, 300));
        const int otherRight = other.frameGeometry().left() + other.frameGeometry().width();
        const QPoint drop(otherRight + 12, other.frameGeometry().top() + 30);
        EXPECT_TRUE(dragByTitleBar(dragged, drop - dragged.frameGeometry().topLeft()));
        settleMoves(clock, { &onTop, &madeTopmost, &dragged });
        return dragged.frameGeometry().left() - otherRight;
    };
    EXPECT_EQ(dropBeside(onTop), 12);
    EXPECT_EQ(dropBeside(madeTopmost), 0);
}

TEST_F(ReaderMagnetOnX11, ATopmostMagnetWindowStaysAboveAWindowClickedAfterIt)
{
    SKIP_UNLESS_THE_DESKTOP_SERVES(true);
    FakeClock clock;
    TWinMagnetForm kept, other;
    auto *magnet = showMagnetWindow(clock, kept);
    showMagnetWindow(clock, other);
    ASSERT_TRUE(waitForTitleBars({ &kept, &other }));
    const QRect area = magnet->WorkArea;
    moveSettled(clock, kept, area.topLeft() + QPoint(100, 100));
    moveSettled(clock, other, area.topLeft() + QPoint(250, 150));
    const WId keptId = kept.windowHandle()->winId();
    const auto above = [&] {
        const QList<WId> stacking = stackingOrder();
        return stacking.indexOf(keptId) > stacking.indexOf(other.windowHandle()->winId());
    };
    // A click on the other window's title bar brings it forward and gives it the keyboard.
    const auto clickOther = [&] {
        clickAt(other.frameGeometry().topLeft() + QPoint(200, titleBarOf(other) / 2));
        return processEventsUntil([&] { return QApplication::activeWindow() == &other; }, 3000);
    };
    ASSERT_TRUE(clickOther());
    ASSERT_TRUE(processEventsUntil([&] { return !above(); }, 3000));

    // Kept on top, the window stays the same window and leaves the keyboard where it was.
    magnet->setFormTopmost(true);
    EXPECT_TRUE(magnet->FormTopmost());
    EXPECT_TRUE(processEventsUntil([&] { return netWmState(kept).contains("_NET_WM_STATE_ABOVE"); }, 3000))
        << netWmState(kept).join(u' ').toStdString();
    EXPECT_TRUE(processEventsUntil(above, 3000));
    EXPECT_EQ(kept.windowHandle()->winId(), keptId);
    EXPECT_EQ(kept.winId(), keptId);
    EXPECT_EQ(QApplication::activeWindow(), &other);
    EXPECT_TRUE(clickOther());
    settleEvents(300);
    EXPECT_TRUE(above()) << "the window clicked came above the one kept on top";

    // Set again, nothing changes; let go, the other window comes above it when clicked.
    magnet->setFormTopmost(true);
    EXPECT_EQ(kept.winId(), keptId);
    magnet->setFormTopmost(false);
    EXPECT_FALSE(magnet->FormTopmost());
    EXPECT_TRUE(processEventsUntil([&] { return !netWmState(kept).contains("_NET_WM_STATE_ABOVE"); }, 3000));
    EXPECT_TRUE(clickOther());
    EXPECT_TRUE(processEventsUntil([&] { return !above(); }, 3000));
}

TEST_F(ReaderMagnetOnX11, AWindowDroppedOverTheEdgeOfAnotherIsPulledOntoItOnlyWhenOnMagnetAgrees)
{
    SKIP_UNLESS_THE_DESKTOP_SERVES(true);
    FakeClock clock;
    TWinMagnetForm first, second;
    auto *firstMagnet = showMagnetWindow(clock, first);
    auto *secondMagnet = showMagnetWindow(clock, second);
    ASSERT_TRUE(waitForTitleBars({ &first, &second }));
    const QRect area = firstMagnet->WorkArea;
    moveSettled(clock, first, area.topLeft() + QPoint(100, 100));
    const int firstRight = first.frameGeometry().left() + first.frameGeometry().width();
    // 60 over the first window's right edge, further than the snap distance of 20.
    moveSettled(clock, second, QPoint(firstRight - 60, area.top() + 150));
    ASSERT_EQ(second.frameGeometry().left(), firstRight - 60);
    std::vector<QWidget *> asked;
    bool agrees = true;
    secondMagnet->OnMagnet = [&](TacFormMagnet *magnet, QWidget *other, bool &accept) {
        EXPECT_EQ(magnet, secondMagnet);
        EXPECT_TRUE(accept);
        asked.push_back(other);
        accept = agrees;
    };
    using Asked = std::vector<QWidget *>;
    // Each drag by the title bar goes on from where the one before left the second window.
    const struct
    {
        const char *drop;
        int dragBy;
        bool agrees;
        int settledFromTheEdge;
        Asked asked;
    } cases[] = {
        { "15 over the edge, agreed", 45, true, 0, { &first } },
        { "45 over the edge", -45, true, -45, {} },
        { "15 over the edge, refused", 30, false, -15, { &first } },
        { "12 off the edge, from outside", 27, false, 0, {} },
        { "40 off the edge", 40, true, 40, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.drop);
        agrees = c.agrees;
        asked.clear();
        ASSERT_TRUE(dragByTitleBar(second, QPoint(c.dragBy, 0)));
        settleMoves(clock, { &first, &second });
        EXPECT_EQ(second.frameGeometry().left() - firstRight, c.settledFromTheEdge);
        EXPECT_EQ(asked, c.asked);
    }
}

TEST_F(ReaderMagnetOnX11, TheReaderWindowSnapsToTheWorkAreaLeftByADockNotToTheScreen)
{
    SKIP_UNLESS_THE_DESKTOP_SERVES(true);
    FakeClock clock;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    TopDock dock(60);
    auto window = openBook(DataFileFixture::sampleDocument("4.0"));
    const QRect &area = window->acFormMagnet1->WorkArea;
    ASSERT_TRUE(processEventsUntil([&] { return area.top() == screen.top() + 60; }, 3000))
        << "the work area's top stayed at " << area.top();
    window->resize(500, 400);
    showStarted(*window);
    ASSERT_TRUE(waitForTitleBars({ window.get() }));
    moveSettled(clock, *window, area.topLeft() + QPoint(200, 200));

    // Let go 10 below the work area's top (70 below the screen's): it snaps to the work area's top.
    ASSERT_TRUE(dragByTitleBar(*window, QPoint(50, -190))) << "the window manager moved the window";
    settleMoves(clock, { window.get() });
    EXPECT_EQ(window->frameGeometry().topLeft(), area.topLeft() + QPoint(250, 0));

    // Set to the whole screen, the magnet leaves the same drop where it was let go.
    window->acFormMagnet1->Area = TacFormMagnet::TMagnetArea::FullScreen;
    moveSettled(clock, *window, area.topLeft() + QPoint(200, 200));
    ASSERT_TRUE(dragByTitleBar(*window, QPoint(50, -190)));
    settleMoves(clock, { window.get() });
    EXPECT_EQ(window->frameGeometry().topLeft(), area.topLeft() + QPoint(250, 10));
}

} // namespace

// The reader's page search window, opened with Ctrl+F, dragged by its title bar until its edges lie a few pixels from
// the work area's left and top edges: unlike the editor's dialogs it does not snap, it stays where it is let go.
TEST_F(ReaderMagnetOnX11, ThePageSearchWindowDraggedNearTheWorkAreaEdgesStaysWhereItIsLetGo)
{
    SKIP_UNLESS_THE_DESKTOP_SERVES(true);
    FakeClock clock;
    DataFileFixture::Document book
        = SearchBook::document({ { 1, QStringLiteral("Foxes"), { QStringLiteral("The fox met a Fox.") } } });
    book.focusedId = 1;
    book.settings = SampleBook::settings("Foxes"); // the page search is offered
    const QString path = writeFile(QStringLiteral("foxes.qbe"), DataFileFixture::dataFile("4.0", book));
    TMainReaderForm window(QStringList { path }, plainProgram());
    showStarted(window);
    window.rv->setFocus();
    UserInput::keyClick(UserInput::focusedIn(window), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(window.eSearchForm && window.eSearchForm->isVisible()) << "Ctrl+F opens the page search";
    TeSearchForm &search = *window.eSearchForm;
    ASSERT_TRUE(waitForTitleBars({ &search }));
    settleMoves(clock, { &search });
    const QRect area = search.magnet().WorkArea;
    moveSettled(clock, search, area.topLeft() + QPoint(200, 200));
    const struct
    {
        const char *where;
        QPoint letGo;
    } drops[] = {
        { "5 from the left", area.topLeft() + QPoint(5, 150) },
        { "4 from the top", area.topLeft() + QPoint(120, 4) },
        { "3 from the left and the top", area.topLeft() + QPoint(3, 3) },
    };
    for (const auto &drop : drops) {
        SCOPED_TRACE(drop.where);
        ASSERT_TRUE(dragByTitleBar(search, drop.letGo - search.frameGeometry().topLeft()))
            << "the window manager moved the window to " << search.frameGeometry().left() << ","
            << search.frameGeometry().top();
        settleMoves(clock, { &search });
        EXPECT_EQ(search.frameGeometry().topLeft(), drop.letGo);
    }
}
