// Magnet windows inside a parent: sub-windows of an MDI area dragged by their title bars with the mouse.
#include "platform/clock/fakeclock.h"
#include "reader/controls/acformmagnet.h"
#include "ui/controlsbuild.h"
#include "ui/winmagnetform.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

constexpr QSize SubWindowSize(200, 150);

class MagnetSubWindows : public ::testing::Test
{
protected:
    MagnetSubWindows()
    {
        SetControlsBuild(TControlsBuild::Reader);
        m_area.resize(800, 600);
        m_area.show();
    }
    ~MagnetSubWindows() override { SetControlsBuild(TControlsBuild::Editor); }

    // A magnet sub-window of the area, shown at a place (in the area's client coordinates).
    static QMdiSubWindow *addMagnetWindow(QMdiArea &area, QPoint at)
    {
        QMdiSubWindow *window = area.addSubWindow(new QWidget);
        new TacFormMagnet(window);
        window->resize(SubWindowSize);
        window->show();
        window->move(at);
        return window;
    }

    // The window's place once the magnet has had its say.
    QPoint settled(QMdiSubWindow *window)
    {
        QApplication::processEvents();
        m_clock.tick(WindowMagnet::SettleDelay);
        QApplication::processEvents();
        m_clock.tick(WindowMagnet::SettleDelay);
        return window->pos();
    }

    // The window put at a place away from everything, then dragged by its title bar with the mouse and let
    // go where its top-left corner is at the drop point.
    QPoint droppedAt(QMdiSubWindow *window, QPoint start, QPoint drop)
    {
        window->move(start);
        EXPECT_EQ(settled(window), start);
        dragByTitleBar(window, drop - start);
        EXPECT_EQ(window->pos(), drop) << "the drag did not move the window with the mouse";
        return settled(window);
    }

    // The mouse comes over the title bar, is pressed, moved by delta in steps and let go, as a user drags.
    static void dragByTitleBar(QMdiSubWindow *window, QPoint delta)
    {
        QStyleOptionTitleBar title;
        title.initFrom(window);
        const int titleHeight = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, window);
        // Left of the middle, on the caption, clear of the window's menu and buttons.
        const QPoint pressInParent = window->mapToParent(QPoint(window->width() / 3, titleHeight / 2));
        QWindow *screenWindow = window->window()->windowHandle();
        const auto onScreenWindow
            = [&](QPoint inParent) { return window->parentWidget()->mapTo(window->window(), inParent); };
        QTest::mouseMove(screenWindow, onScreenWindow(pressInParent - QPoint(0, 2)));
        QTest::mouseMove(screenWindow, onScreenWindow(pressInParent));
        QTest::mousePress(screenWindow, Qt::LeftButton, {}, onScreenWindow(pressInParent));
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(screenWindow, onScreenWindow(pressInParent + delta * step / 5));
        QTest::mouseRelease(screenWindow, Qt::LeftButton, {}, onScreenWindow(pressInParent + delta));
    }

    FakeClock m_clock;
    QMdiArea m_area;
};

TEST_F(MagnetSubWindows, ASubWindowDroppedNearItsAreasEdgeOrASiblingSnapsToIt)
{
    QMdiSubWindow *dragged = addMagnetWindow(m_area, { 300, 350 });
    QMdiSubWindow *other = addMagnetWindow(m_area, { 400, 100 });
    const QRect client = m_area.viewport()->contentsRect();
    const int bottomStop = client.bottom() + 1 - SubWindowSize.height();
    const int rightStop = client.right() + 1 - SubWindowSize.width();
    const QPoint start(150, 300);
    ASSERT_EQ(settled(other), QPoint(400, 100));
    const struct
    {
        const char *drop;
        QPoint at;
        QPoint settles;
    } cases[] = {
        { "10 from the client area's left", { 10, 320 }, { 0, 320 } },
        { "15 from its top", { 100, 15 }, { 100, 0 } },
        { "16 from its top", { 100, 16 }, { 100, 16 } },
        { "12 above its bottom", { 50, bottomStop - 12 }, { 50, bottomStop } },
        { "8 beyond its right", { rightStop + 8, 400 }, { rightStop, 400 } },
        { "12 left of the other sub-window", { 400 - 200 - 12, 120 }, { 200, 120 } },
        { "18 below the other sub-window", { 450, 100 + 150 + 18 }, { 450, 250 } },
        { "30 left of the other sub-window", { 400 - 200 - 30, 120 }, { 170, 120 } },
        { "in the middle", { 150, 300 }, { 150, 300 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.drop);
        EXPECT_EQ(droppedAt(dragged, start, c.at), c.settles);
    }
}

TEST_F(MagnetSubWindows, OnlyMagnetWindowsOfTheSameParentAndFormStyleAreTargets)
{
    QMdiSubWindow *dragged = addMagnetWindow(m_area, { 150, 300 });
    // At the same coordinates as a sibling would be, but in another area and on the desktop.
    QMdiArea otherArea;
    otherArea.resize(800, 600);
    otherArea.show();
    addMagnetWindow(otherArea, { 400, 100 });
    TWinMagnetForm topLevel;
    new TacFormMagnet(&topLevel);
    topLevel.setGeometry(QRect(QPoint(400, 100), SubWindowSize));
    topLevel.show();
    // A child widget of the same area's viewport that is no sub-window: another form style.
    QWidget plainChild(m_area.viewport());
    new TacFormMagnet(&plainChild);
    plainChild.setGeometry(QRect(QPoint(400, 350), SubWindowSize));
    plainChild.show();
    const QPoint start(150, 300);

    EXPECT_EQ(droppedAt(dragged, start, { 188, 120 }), QPoint(188, 120)) << "not beside a window of its parent";
    EXPECT_EQ(droppedAt(dragged, start, { 188, 370 }), QPoint(188, 370)) << "beside a window of another style";

    // A sibling sub-window at the same place is one.
    addMagnetWindow(m_area, { 400, 100 });
    EXPECT_EQ(droppedAt(dragged, start, { 188, 120 }), QPoint(200, 120));
}

TEST_F(MagnetSubWindows, AGluedSubWindowMovesAlongInsideItsArea)
{
    QMdiSubWindow *dragged = addMagnetWindow(m_area, { 100, 100 });
    QMdiSubWindow *glued = addMagnetWindow(m_area, { 300, 100 });
    TacFormMagnet::of(dragged)->Settings.Glue = true;
    ASSERT_EQ(settled(glued), QPoint(300, 100));

    dragByTitleBar(dragged, { 40, 150 });
    EXPECT_EQ(settled(dragged), QPoint(140, 250));
    EXPECT_EQ(glued->pos(), QPoint(340, 250));
}

} // namespace
