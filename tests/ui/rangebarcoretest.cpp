// The range bar's geometry, position arithmetic, paging, stepping, dragging, wheel and repeat timer.
#include "ui/rangebarcore.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A horizontal bar without a frame, 100 x 16: 16-pixel buttons and a 68-pixel track from 16 to 84.
struct HorizontalBar : ::testing::Test
{
    RangeBarCore bar;
    std::vector<bool> changes; // one entry per change event: was it the user's?
    // Every interval the bar asks for, in order; 0 asks for the timer to stop.
    std::vector<int> timerRequests;

    // The callbacks are attached last, so setting up the border and size leaves no entries in the
    // two lists.
    void SetUp() override
    {
        bar.setBorderStyle(RangeBarBorder::None);
        bar.resize(QSize(100, 16));
        bar.changed = [this](bool user) { changes.push_back(user); };
        bar.timerChanged = [this](int interval) { timerRequests.push_back(interval); };
    }
};

} // namespace

// The buttons are as long as the bar is thick, 16, which leaves 100 - 2 * 16 = 68 for the track.
TEST_F(HorizontalBar, HasButtonsTheBarsThicknessAndTheTrackBetween)
{
    EXPECT_EQ(bar.EffectiveButtonSize(), 16);
    EXPECT_EQ(bar.TrackArea(), QRect(16, 0, 68, 16));
    EXPECT_EQ(bar.ZoneRect(hzPrevButton), QRect(0, 0, 16, 16));
    EXPECT_EQ(bar.ZoneRect(hzNextButton), QRect(84, 0, 16, 16));
}

TEST_F(HorizontalBar, ShortHandleGetsTheMinimumLengthAndMovesOverTheRestOfTheTrack)
{
    // In proportion the handle would be 68 * 10 / 1000, less than one pixel, so it gets the
    // minimum of 17 and travels over the other 68 - 17 = 51. At the last position, 1000 - 10 =
    // 990, it ends exactly at the track's end, 84.
    bar.SetRangeAndWindow(1000, 10);
    struct
    {
        float position;
        int left;
    } cases[] = { { 0, 16 }, { 500, 16 + 26 }, { 990, 16 + 51 } }; // Round(51 * 500 / 990) = 26
    for (const auto &c : cases) {
        bar.SetPosition(c.position);
        EXPECT_EQ(bar.HandleRect(), QRect(c.left, 0, 17, 16)) << c.position;
    }
}

TEST_F(HorizontalBar, LongHandleIsProportionalToTheWindow)
{
    bar.SetRangeAndWindow(200, 100); // Round(68 * 100 / 200) = 34 pixels
    bar.SetPosition(50); // Round(68 * 50 / 200) = 17
    EXPECT_EQ(bar.HandleRect(), QRect(16 + 17, 0, 34, 16));
    EXPECT_EQ(bar.ZoneRect(hzPrevTrack), QRect(16, 0, 17, 16));
    EXPECT_EQ(bar.ZoneRect(hzNextTrack), QRect(16 + 17 + 34, 0, 84 - 67, 16));
}

// Each zone includes its first pixel and excludes its end, so neighbours neither overlap nor leave
// gaps: 66 is still the handle and 67 already the track after it.
TEST_F(HorizontalBar, FindsTheZoneUnderAPoint)
{
    bar.SetRangeAndWindow(200, 100);
    bar.SetPosition(50); // handle 33 .. 67
    struct
    {
        int x;
        TRBHitZone zone;
    } cases[] = { { 0, hzPrevButton }, { 15, hzPrevButton }, { 16, hzPrevTrack }, { 32, hzPrevTrack }, { 33, hzHandle },
        { 66, hzHandle }, { 67, hzNextTrack }, { 83, hzNextTrack }, { 84, hzNextButton }, { 99, hzNextButton },
        { 100, hzNone }, { -1, hzNone } };
    for (const auto &c : cases)
        EXPECT_EQ(bar.ZoneAt(QPoint(c.x, 8)), c.zone) << c.x;
}

TEST_F(HorizontalBar, ButtonsShrinkOnShortBarsAndInTheFlatStyle)
{
    // Two buttons of 16 don't fit into 20 pixels, so each gets half the length, 10; rbsMac takes
    // one pixel off that.
    bar.resize(QSize(20, 16));
    EXPECT_EQ(bar.EffectiveButtonSize(), 10);
    bar.setStyle(rbsMac);
    EXPECT_EQ(bar.EffectiveButtonSize(), 9);
    bar.resize(QSize(4, 16));
    EXPECT_EQ(bar.EffectiveButtonSize(), 0); // 2 - 1 is below 2
    bar.setShowArrows(false);
    // Back at full length, so the 0 now comes from the hidden arrows and not from a short bar.
    bar.resize(QSize(100, 16));
    EXPECT_EQ(bar.EffectiveButtonSize(), 0);
}

TEST_F(HorizontalBar, ABarThatCannotScrollHasNoHandleAndSwallowsPresses)
{
    EXPECT_FALSE(bar.IsDrawnEnabled());
    EXPECT_FALSE(bar.mousePress(QPoint(90, 8), true));
    EXPECT_EQ(bar.pressedZone(), hzNone);
    EXPECT_EQ(bar.Position(), 0.0f);
    EXPECT_TRUE(changes.empty());
    // A window larger than the range leaves nothing to scroll, just like the unset range above.
    bar.SetRangeAndWindow(50, 80);
    EXPECT_FALSE(bar.mousePress(QPoint(90, 8), true));
    EXPECT_EQ(bar.ZoneRect(hzHandle).width(), 0); // drawn without a handle
}

// The highest position is the range less the window, 1000 - 100 = 900. Three calls give two
// reports, because 950 clamps to the 900 already held.
TEST_F(HorizontalBar, PositionIsClampedAndOnlyAChangeIsReported)
{
    bar.SetRangeAndWindow(1000, 100);
    bar.SetPosition(2000);
    EXPECT_EQ(bar.Position(), 900.0f);
    bar.SetPosition(950); // clamps back to 900
    bar.SetPosition(-5);
    EXPECT_EQ(bar.Position(), 0.0f);
    EXPECT_EQ(changes, (std::vector<bool> { false, false }));
}

TEST_F(HorizontalBar, PositionAsIntegerTruncates)
{
    bar.SetRangeAndWindow(1000, 100);
    bar.SetPosition(7.9f);
    EXPECT_EQ(bar.PositionAsInteger(), 7);
}

// With a window of 0 the bar takes its length as the effective window when the range is set, and a
// later resize leaves that alone. Setting the window to 100, the value already in effect, keeps
// the stored 0, so the next new range picks up the current length, 200.
TEST_F(HorizontalBar, ZeroWindowMeansTheBarsOwnLengthUntilRangeOrWindowIsSetAgain)
{
    bar.setRange(1000);
    EXPECT_EQ(bar.effectiveWindow(), 100);
    bar.resize(QSize(200, 16));
    EXPECT_EQ(bar.effectiveWindow(), 100);
    bar.setWindow(100);
    EXPECT_EQ(bar.Window(), 0);
    bar.setRange(999);
    EXPECT_EQ(bar.effectiveWindow(), 200);
}

TEST_F(HorizontalBar, NegativeRangeAndWindowBecomeZero)
{
    bar.SetRangeAndWindow(-5, -7);
    EXPECT_EQ(bar.Range(), 0);
    EXPECT_EQ(bar.Window(), 0);
}

// An amount of 120 is one step of 8, and a positive amount raises the position: 240 leads to 16,
// then -120 back to 8.
TEST_F(HorizontalBar, WheelStepsByTheIncrementWithoutCountingAsTheUsers)
{
    bar.SetRangeAndWindow(1000, 100);
    bar.wheel(240);
    EXPECT_EQ(bar.Position(), 16.0f);
    bar.wheel(-120);
    EXPECT_EQ(bar.Position(), 8.0f);
    EXPECT_EQ(changes, (std::vector<bool> { false, false }));
}

// The press itself makes the first step and asks for the longer wait; the first tick steps again
// and switches to the repeat interval. Each of these steps is reported as the user's. The release
// leaves the timer on hover watch, not off.
TEST_F(HorizontalBar, HeldButtonStepsAtOnceThenAfterTheFirstDelayThenRepeatedly)
{
    bar.SetRangeAndWindow(1000, 100);
    ASSERT_TRUE(bar.mousePress(QPoint(90, 8), true));
    EXPECT_EQ(bar.pressedZone(), hzNextButton);
    EXPECT_EQ(bar.Position(), 8.0f);
    EXPECT_EQ(timerRequests.back(), RangeBarCore::FirstRepeatDelay);
    bar.timerTick(); // the first delay has passed
    EXPECT_EQ(bar.Position(), 16.0f);
    EXPECT_EQ(timerRequests.back(), RangeBarCore::RepeatInterval);
    bar.timerTick();
    EXPECT_EQ(bar.Position(), 24.0f);
    EXPECT_EQ(changes, (std::vector<bool> { true, true, true }));
    bar.mouseRelease();
    EXPECT_EQ(bar.timerMode(), RangeBarCore::TimerMode::HoverWatch);
}

// The position is already 0, so the press on the first button changes nothing and the bar goes
// straight to hover watch: no repeat delay is ever requested and no change reported.
TEST_F(HorizontalBar, HeldButtonAtTheLimitStopsRepeatingAfterOneAttempt)
{
    bar.SetRangeAndWindow(1000, 100);
    bar.mousePress(QPoint(5, 8), true);
    EXPECT_EQ(bar.Position(), 0.0f);
    EXPECT_EQ(bar.timerMode(), RangeBarCore::TimerMode::HoverWatch);
    EXPECT_EQ(timerRequests, (std::vector<int> { RangeBarCore::HoverWatchInterval }));
    EXPECT_TRUE(changes.empty());
}

// Each page is one window, 100. At 400 the offset is Round(51 * 400 / 900) = 23 and the handle
// covers 39 .. 56, still short of 60, so one more page follows. The press and four ticks make the
// five changes; the remaining ticks do nothing.
TEST_F(HorizontalBar, HeldTrackPagesUntilTheHandleReachesTheCursor)
{
    bar.SetRangeAndWindow(1000, 100); // handle 16 .. 33 at Position 0
    bar.mousePress(QPoint(60, 8), true);
    EXPECT_EQ(bar.pressedZone(), hzNextTrack);
    EXPECT_EQ(bar.Position(), 100.0f);
    for (int i = 0; i < 20; ++i)
        bar.timerTick();
    // The handle stops once it covers x = 60: offset Round(51 * P / 900) puts the handle at 44 .. 61 at P = 500.
    EXPECT_EQ(bar.Position(), 500.0f);
    EXPECT_EQ(bar.ZoneAt(QPoint(60, 8)), hzHandle);
    EXPECT_EQ(changes, std::vector<bool>(5, true));
}

TEST_F(HorizontalBar, DraggingTheHandleMovesThePositionByTheTrackRatio)
{
    bar.SetRangeAndWindow(200, 100); // handle 34 px long: proportional drag over the 68-px track
    bar.mousePress(QPoint(30, 8), true);
    ASSERT_EQ(bar.pressedZone(), hzHandle);
    // 17 pixels to the right of the press give 17 * 200 / 68 = 50; the far move after it is
    // clamped to 200 - 100 = 100.
    bar.mouseMove(QPoint(47, 8));
    EXPECT_FLOAT_EQ(bar.Position(), 17.0f * 200 / 68);
    bar.mouseMove(QPoint(500, 8));
    EXPECT_EQ(bar.Position(), 100.0f);
    bar.mouseRelease();
    EXPECT_EQ(changes, (std::vector<bool> { true, true }));
}

// Here the drag is scaled by the handle's free travel instead of the whole track, and the result
// is rounded: 10 * 990 / 51 = 194.1 becomes 194.
TEST_F(HorizontalBar, DraggingAShortHandleMapsTheRestOfTheTrackToTheRange)
{
    bar.SetRangeAndWindow(1000, 10); // handle 17 px: the other 51 px cover positions 0 .. 990
    bar.mousePress(QPoint(20, 8), true);
    bar.mouseMove(QPoint(30, 8));
    EXPECT_EQ(bar.Position(), 194.0f); // Round(10 * 990 / 51)
}

// The frame takes one pixel on each side, so the client area and handle match the unframed bar,
// yet the drag divides by 68 - 2 = 66: 16 pixels give about 48.5, where 68 would give about 47.1.
TEST_F(HorizontalBar, FramedBarDragsOverATrackTwoPixelsShorter)
{
    bar.setBorderStyle(RangeBarBorder::Single);
    bar.resize(QSize(102, 18)); // client 100 x 16 as before
    bar.SetRangeAndWindow(200, 100);
    bar.mousePress(QPoint(30, 8), true);
    bar.mouseMove(QPoint(46, 8));
    EXPECT_FLOAT_EQ(bar.Position(), 16.0f * 200 / 66);
}

TEST_F(HorizontalBar, HoverFollowsTheMouseUntilItLeaves)
{
    bar.SetRangeAndWindow(1000, 100);
    bar.mouseMove(QPoint(90, 8));
    EXPECT_EQ(bar.hoveredZone(), hzNextButton);
    EXPECT_EQ(bar.timerMode(), RangeBarCore::TimerMode::HoverWatch);
    // Leaving the bar doesn't clear the hover at once; the next watch tick does, and then requests
    // interval 0 to stop the timer.
    bar.mouseMove(QPoint(150, 8)); // outside: the watch notices at its next tick
    bar.timerTick();
    EXPECT_EQ(bar.hoveredZone(), hzNone);
    EXPECT_EQ(bar.timerMode(), RangeBarCore::TimerMode::Off);
    EXPECT_EQ(timerRequests.back(), 0);
}

// The centre, position plus half the window, keeps its share of the range: (450 + 50) / 1000 is
// one half, and half of 2000 less 50 is 950.
TEST_F(HorizontalBar, CentringKeepsTheVisibleCentreWhenTheRangeChanges)
{
    bar.setCentring(true);
    bar.SetRangeAndWindow(1000, 100);
    bar.SetPosition(450); // centre at 500 of 1000
    bar.SetRangeAndWindow(2000, 100);
    EXPECT_EQ(bar.Position(), 950.0f); // centre at 1000 of 2000
}

// Along the height, the buttons take the bar's width, 16, which leaves 200 - 32 = 168. The handle
// is 168 * 200 / 400 = 84 long and lies 168 * 100 / 400 = 42 into the track; the last button
// starts at 184, so y = 190 hits it.
TEST(RangeBarCore, VerticalBarMeasuresAlongItsHeight)
{
    RangeBarCore bar;
    bar.setKind(Qt::Vertical);
    bar.setBorderStyle(RangeBarBorder::None);
    bar.resize(QSize(16, 200));
    bar.SetRangeAndWindow(400, 200); // track 168 px, handle 84 px
    bar.SetPosition(100);
    EXPECT_EQ(bar.HandleRect(), QRect(0, 16 + 42, 16, 84));
    EXPECT_EQ(bar.ZoneAt(QPoint(8, 190)), hzNextButton);
}
