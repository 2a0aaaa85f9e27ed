// The range bar widget: stepping, paging, dragging and the wheel under a fake clock, and its painting.
#include "ui/rangebar.h"
#include "platform/clock/fakeclock.h"
#include "ui/themecolors.h"

#include "mouseevents.h"

#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// A horizontal 100 x 16 bar without a frame over Range 1000 and Window 100, counting its signals.
struct RangeBarWidget : ::testing::Test
{
    FakeClock clock;
    TRangeBar bar;
    int changes = 0;
    int userChanges = 0;

    void SetUp() override
    {
        bar.setBorderStyle(RangeBarBorder::None);
        bar.resize(100, 16);
        bar.setRange(1000);
        bar.setWindow(100);
        QObject::connect(&bar, &TRangeBar::changed, [this] { ++changes; });
        QObject::connect(&bar, &TRangeBar::userChanged, [this] { ++userChanges; });
    }
};

} // namespace

TEST_F(RangeBarWidget, HeldArrowRepeatsAfterTheFirstDelayOnTheClock)
{
    pressAt(bar, QPoint(90, 8));
    EXPECT_EQ(bar.Position(), 8.0f);
    clock.tick(599);
    EXPECT_EQ(bar.Position(), 8.0f);
    clock.tick(1);
    EXPECT_EQ(bar.Position(), 16.0f);
    clock.tick(300);
    EXPECT_EQ(bar.Position(), 40.0f);
    releaseAt(bar, QPoint(90, 8));
    clock.tick(1000);
    EXPECT_EQ(bar.Position(), 40.0f);
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(userChanges, 5);
}

TEST_F(RangeBarWidget, HeldTrackPagesByTheWindowUntilTheHandleIsUnderTheCursor)
{
    pressAt(bar, QPoint(60, 8));
    EXPECT_EQ(bar.Position(), 100.0f);
    clock.tick(600 + 100 * 10);
    EXPECT_EQ(bar.Position(), 500.0f);
    releaseAt(bar, QPoint(60, 8));
}

TEST_F(RangeBarWidget, DraggingTheHandleReportsEveryMoveAsTheUsers)
{
    pressAt(bar, QPoint(20, 8)); // the 17-pixel handle at 16 .. 33
    dragTo(bar, QPoint(30, 8));
    dragTo(bar, QPoint(40, 8));
    releaseAt(bar, QPoint(40, 8));
    // A short handle maps the other 51 pixels of the track onto positions 0 .. 900: Round(20 * 900 / 51).
    EXPECT_EQ(bar.Position(), 353.0f);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(userChanges, 2);
}

TEST_F(RangeBarWidget, WheelStepsWithoutCountingAsTheUsers)
{
    QWheelEvent wheel(QPointF(50, 8), bar.mapToGlobal(QPointF(50, 8)), QPoint(), QPoint(0, 240), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&bar, &wheel);
    EXPECT_EQ(bar.Position(), 16.0f);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(userChanges, 0);
}

TEST_F(RangeBarWidget, ABarThatCannotScrollIgnoresPresses)
{
    bar.setRange(50);
    pressAt(bar, QPoint(90, 8));
    clock.tick(2000);
    EXPECT_EQ(bar.Position(), 0.0f);
    EXPECT_EQ(changes, 0);
}
