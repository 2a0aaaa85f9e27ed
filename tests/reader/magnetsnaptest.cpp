// The window magnet's snap rule as geometry.
#include "reader/controls/magnetsnap.h"

#include <gtest/gtest.h>

namespace {

// Feeds proposed window rectangles to MagnetSnap and compares the rectangle it returns. The work
// area and other windows are the two sources of pull, each with its own reach: up to 15 for the
// area and up to 19 for windows under default settings. Further tests cover the choice of edges,
// the question asked before an overlapping window snaps, and Glue. The last one joins
// MagnetFollowCursor to the snap, as in a drag.
const TMagnetRect WorkArea { 0, 0, 1920, 1040 };

TMagnetRect windowAt(int left, int top, int width = 400, int height = 300)
{
    // Right and bottom are left + width and top + height, so two windows standing edge to edge
    // share a coordinate.
    return { left, top, left + width, top + height };
}

TMagnetRect snapAlone(const TMagnetRect &r, const TMagnetSettings &settings = {})
{
    return MagnetSnap(r, WorkArea, {}, settings);
}

} // namespace

TEST(MagnetSnap, WorkAreaEdgesPullWithinScreenPower)
{
    // Example for "right": the left edge at 1532 puts the right one at 1932, which is 12 past
    // 1920, so the window moves back to 1520.
    const struct
    {
        const char *name;
        TMagnetRect proposed;
        TMagnetRect expected;
    } cases[] = {
        { "top 15 below", windowAt(500, 15), windowAt(500, 0) },
        { "top 16 below follows the mouse", windowAt(500, 16), windowAt(500, 16) },
        { "top 15 above", windowAt(500, -15), windowAt(500, 0) },
        { "left", windowAt(10, 500), windowAt(0, 500) },
        { "right", windowAt(1920 - 400 + 12, 500), windowAt(1520, 500) },
        { "bottom", windowAt(500, 1040 - 300 - 7), windowAt(500, 740) },
        { "corner", windowAt(-3, 1040 - 300 + 5), windowAt(0, 740) },
        { "far from every edge", windowAt(700, 400), windowAt(700, 400) },
        // A window nearly as tall as the area: the bottom is tested after the top and wins.
        { "bottom wins over top", windowAt(500, 3, 400, 1035), windowAt(500, 5, 400, 1035) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(snapAlone(c.proposed), c.expected) << c.name;
}

TEST(MagnetSnap, OnlyTheChosenEdgesPull)
{
    TMagnetSettings settings;
    settings.Edges = meLeft | meRight;
    // The top is also only 5 away but is not among the chosen edges, so just the left coordinate
    // changes.
    EXPECT_EQ(snapAlone(windowAt(5, 5), settings), windowAt(0, 5));
}

TEST(MagnetSnap, WindowsSnapEdgeToEdgeWithinPower)
{
    // Covers 1000 to 1400 across and 300 to 600 down. A window at left 581 ends at 981, 19 short
    // of 1000, and snaps to 600; at 580 the gap is 20 and it stays.
    const TMagnetRect other = windowAt(1000, 300);
    const struct
    {
        const char *name;
        TMagnetRect proposed;
        TMagnetRect expected;
    } cases[] = {
        { "left edge 19 off, from outside", windowAt(1000 - 400 - 19, 320), windowAt(600, 320) },
        { "left edge 20 off stays", windowAt(1000 - 400 - 20, 320), windowAt(580, 320) },
        { "right edge overlapping by 10", windowAt(1400 - 10, 320), windowAt(1400, 320) },
        { "below the other", windowAt(1100, 600 + 8), windowAt(1100, 600) },
        { "above the other", windowAt(1100, 300 - 300 - 8), windowAt(1100, 0) },
        { "exactly on the edge stays", windowAt(600, 320), windowAt(600, 320) },
        { "no overlap on the other axis", windowAt(590, 700), windowAt(590, 700) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(MagnetSnap(c.proposed, WorkArea, { other }, {}), c.expected) << c.name;
}

TEST(MagnetSnap, OverlappingPullsOnlyWhenAccepted)
{
    // The window overlaps the second target; the first lies far below.
    const std::vector<TMagnetRect> targets { windowAt(100, 700), windowAt(1000, 300) };
    // The right edge lies at 1010, 10 inside the second target, so snapping needs consent. The
    // callback receives the target's index in the list, here 1, and a refusal leaves the rectangle
    // as proposed.
    const TMagnetRect overlapping = windowAt(1000 - 400 + 10, 320);
    int asked = 0;
    const TMagnetAccept refuse = [&](std::size_t target) {
        EXPECT_EQ(target, 1u);
        ++asked;
        return false;
    };
    EXPECT_EQ(MagnetSnap(overlapping, WorkArea, targets, {}, refuse), overlapping);
    EXPECT_EQ(asked, 1);
    // From outside nobody is asked.
    EXPECT_EQ(MagnetSnap(windowAt(590, 320), WorkArea, targets, {}, refuse), windowAt(600, 320));
    EXPECT_EQ(asked, 1);
}

TEST(MagnetSnap, TheAreaPullsOnlyWhenNoWindowDidUnlessGlued)
{
    const TMagnetRect other = windowAt(410, 0);
    const TMagnetRect proposed = windowAt(-5, 10); // 15 left of the other, 10 below the top
    // The right edge goes from 395 to 410, which moves left from -5 to 10. The area's top is 10
    // away, yet top stays 10 because a window has already pulled.
    EXPECT_EQ(MagnetSnap(proposed, WorkArea, { other }, {}), windowAt(10, 10));
    TMagnetSettings glued;
    glued.Glue = true;
    // With Glue the area pulls as well: left and top both end at 0, although the right edge then
    // stands at 400, 10 short of the other window.
    EXPECT_EQ(MagnetSnap(proposed, WorkArea, { other }, glued), windowAt(0, 0));
}

TEST(MagnetSnap, TheWindowFollowsTheMouseNotItsSnappedPlace)
{
    const TMagnetRect window = windowAt(0, 0); // snapped to the top earlier
    const QPoint grab(50, 10);
    // The place is cursor minus grab point: (550 - 50, 40 - 10) gives (500, 30), whatever the
    // snapped position was. Measured from the snapped place instead, small mouse steps could never
    // leave the edge.
    EXPECT_EQ(MagnetFollowCursor(QPoint(550, 40), grab, window), windowAt(500, 30));
    // At cursor height 25 the top comes to 15, within the area's reach, and snaps to 0 again.
    EXPECT_EQ(snapAlone(MagnetFollowCursor(QPoint(550, 25), grab, window)), windowAt(500, 0));
}
