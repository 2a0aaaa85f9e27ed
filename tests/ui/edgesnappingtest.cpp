// Snapping a window to the work-area edges, keeping it inside, and fitting it: pure geometry.
#include "ui/edgesnapping.h"

#include <gtest/gtest.h>

namespace {

// A work area that does not start at the origin, as with a task bar at the top and left.
const QRect workArea(40, 30, 1000, 700); // edges 40, 30, 1040, 730

// One row of the table: the window as proposed, the settings, and the expected top-left corner.
// The size is left out because the function returns a position only.
struct SnapCase
{
    const char *name;
    QRect proposed;
    EdgeSnapSettings settings;
    QPoint expected;
};

// The plain defaults. The cases below pin them down: an edge 7 pixels away snaps and one 8 pixels
// away does not.
EdgeSnapSettings snapOnly()
{
    return {};
}
EdgeSnapSettings keepInsideOnly()
{
    EdgeSnapSettings s;
    s.SnapToWorkArea = false;
    s.KeepInsideWorkArea = true;
    return s;
}
// Keeping inside stays switched on but is suspended, and the suspension wins: (10, 750) comes back
// unchanged.
EdgeSnapSettings keepInsideSuspended()
{
    EdgeSnapSettings s = keepInsideOnly();
    s.KeepInsideSuspended = true;
    return s;
}
EdgeSnapSettings snapAndKeepInside()
{
    EdgeSnapSettings s;
    s.KeepInsideWorkArea = true;
    return s;
}

} // namespace

TEST(EdgeSnapping, AdjustsTheProposedPositionByTheSettings)
{
    // A right or bottom snap is the near edge of the area minus the window's size: 1040 - 200 =
    // 840. Where both sides are near, right and bottom win: at x = 45 and width 998 the result is
    // 1040 - 998 = 42, not 40. The same rule puts a window 1100 wide at 1040 - 1100 = -60, with
    // its left part outside. The braces with 30 set the snap distance first, then the snap switch.
    const SnapCase cases[] = {
        { "left edge 7 px inside snaps", QRect(47, 300, 200, 100), snapOnly(), QPoint(40, 300) },
        { "left edge 8 px inside stays", QRect(48, 300, 200, 100), snapOnly(), QPoint(48, 300) },
        { "left edge 7 px outside snaps", QRect(33, 300, 200, 100), snapOnly(), QPoint(40, 300) },
        { "top edge 3 px below snaps", QRect(300, 33, 200, 100), snapOnly(), QPoint(300, 30) },
        { "right edge 5 px beyond snaps back", QRect(845, 300, 200, 100), snapOnly(), QPoint(840, 300) },
        { "bottom edge 7 px above snaps", QRect(300, 623, 200, 100), snapOnly(), QPoint(300, 630) },
        { "near both left and right ends on the right", QRect(45, 300, 998, 100), snapOnly(), QPoint(42, 300) },
        { "near both top and bottom ends on the bottom", QRect(300, 32, 200, 697), snapOnly(), QPoint(300, 33) },
        { "far from every edge stays", QRect(300, 300, 200, 100), snapOnly(), QPoint(300, 300) },
        { "a larger threshold snaps from further", QRect(60, 300, 200, 100),
            EdgeSnapSettings { 30, true, false, false }, QPoint(40, 300) },
        { "snapping off leaves a near edge alone", QRect(45, 300, 200, 100), keepInsideOnly(), QPoint(45, 300) },
        { "keep inside pulls back over the left edge", QRect(10, 300, 200, 100), keepInsideOnly(), QPoint(40, 300) },
        { "keep inside pulls back over the bottom", QRect(300, 700, 200, 100), keepInsideOnly(), QPoint(300, 630) },
        { "a window wider than the area ends flush right", QRect(0, 300, 1100, 100), keepInsideOnly(),
            QPoint(-60, 300) },
        { "suspended keep inside lets it out", QRect(10, 750, 200, 100), keepInsideSuspended(), QPoint(10, 750) },
        { "snap then keep inside", QRect(1000, 300, 200, 100), snapAndKeepInside(), QPoint(840, 300) },
    };
    // EXPECT lets the remaining rows run after a failure, and the name tells which row it was.
    for (const SnapCase &c : cases)
        EXPECT_EQ(adjustedWindowPosition(c.proposed, workArea, c.settings), c.expected) << c.name;
}

TEST(EdgeSnapping, NeverChangesTheSize)
{
    const QRect proposed(45, 33, 300, 200);
    const QPoint moved = adjustedWindowPosition(proposed, workArea, snapAndKeepInside());
    EXPECT_EQ(QRect(moved, proposed.size()).size(), proposed.size());
}

TEST(EdgeSnapping, FitsAFormIntoTheWorkArea)
{
    // The size is cut to the area before the position is corrected. A form 900 tall becomes 700
    // tall and moves from y = 0 to 30; one of 300 by 200 at (900, 650) goes to 1040 - 300 = 740
    // and 730 - 200 = 530.
    struct FitCase
    {
        const char *name;
        QRect form;
        QRect expected;
    } cases[] = {
        { "taller than the area becomes as tall and lies inside", QRect(100, 0, 300, 900), QRect(100, 30, 300, 700) },
        { "wider than the area becomes as wide", QRect(500, 100, 1200, 200), QRect(40, 100, 1000, 200) },
        { "hanging over the bottom right moves in", QRect(900, 650, 300, 200), QRect(740, 530, 300, 200) },
        { "above and left of the area moves in", QRect(0, 0, 300, 200), QRect(40, 30, 300, 200) },
        { "inside stays", QRect(100, 100, 300, 200), QRect(100, 100, 300, 200) },
    };
    for (const FitCase &c : cases)
        EXPECT_EQ(fittedToWorkArea(c.form, workArea), c.expected) << c.name;
}
