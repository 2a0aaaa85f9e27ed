// The outline's range bar worked with the real mouse in the editor window: an arrow held down steps at once, again
// after 600 ms and then every 100 ms; the track held down pages until the handle reaches the pointer; the pointer
// over an arrow makes it the hovered part until it leaves the bar; the wheel turned over the bar scrolls the rows.
#include "editor/outline/outlinetreeview.h"
#include "platform/clock/fakeclock.h"
#include "support/eventwaiting.h"
#include "themededitorwindow.h"
#include "ui/rangebarscrollbar.h"
#include "ui/zarnscrollablecontrol.h"

#include <QTest>
#include <QWheelEvent>

namespace {

class OutlineRangeBarWindow : public ThemedEditorWindow
{
protected:
    RangeBarScrollBar *bar = nullptr;
    QTreeView *outline = nullptr;

    void SetUp() override
    {
        TMainEditor &window = startWith(0x303030, notes(150));
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        outline = window.vst();
        bar = qobject_cast<RangeBarScrollBar *>(outline->verticalScrollBar());
        ASSERT_NE(bar, nullptr);
        // The docks settle their widths in a later layout pass; the bar shows once the outline has its height.
        ASSERT_TRUE(processEventsUntil([this] { return bar->isVisible(); }, 2000));
        ASSERT_GT(bar->maximum(), 10 * TzarnScrollableControl::ArrowStepPixels);
    }

    QPoint zoneCentre(TRBHitZone zone) const
    {
        const int frame = bar->core().FrameWidth();
        return bar->core().ZoneRect(zone).center() + QPoint(frame, frame);
    }
};

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

TEST_F(OutlineRangeBarWindow, AnArrowHeldDownStepsAtOnceAgainAfter600MsThenEvery100Ms)
{
    constexpr int step = TzarnScrollableControl::ArrowStepPixels;
    FakeClock clock;
    const QPoint arrow = zoneCentre(hzNextButton);
    QTest::mousePress(bar, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(bar->value(), step) << "the press steps at once";
    clock.tick(599);
    EXPECT_EQ(bar->value(), step) << "no repeat before 600 ms";
    clock.tick(1);
    EXPECT_EQ(bar->value(), 2 * step);
    clock.tick(99);
    EXPECT_EQ(bar->value(), 2 * step);
    clock.tick(1);
    EXPECT_EQ(bar->value(), 3 * step);
    clock.tick(300);
    EXPECT_EQ(bar->value(), 6 * step);
    EXPECT_EQ(outline->visualRect(outline->model()->index(0, 0)).top(), -6 * step) << "the rows follow the bar";
    QTest::mouseRelease(bar, Qt::LeftButton, {}, arrow);
    clock.tick(1000);
    EXPECT_EQ(bar->value(), 6 * step) << "the repeat ends with the release";

    // The previous arrow held until the top: the bar stops there.
    QTest::mousePress(bar, Qt::LeftButton, {}, zoneCentre(hzPrevButton));
    clock.tick(600 + 100 * 10);
    EXPECT_EQ(bar->value(), 0);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, zoneCentre(hzPrevButton));
}

TEST_F(OutlineRangeBarWindow, TheTrackHeldDownPagesUntilTheHandleReachesThePointer)
{
    FakeClock clock;
    const QRect track = bar->core().ZoneRect(hzNextTrack);
    const int frame = bar->core().FrameWidth();
    // A point two thirds down the track below the handle.
    const QPoint held(track.center().x() + frame, track.top() + track.height() * 2 / 3 + frame);
    QTest::mousePress(bar, Qt::LeftButton, {}, held);
    const int page = outline->viewport()->height();
    EXPECT_EQ(bar->value(), page) << "a page at once";
    clock.tick(600 + 100 * 40);
    const int reached = bar->value();
    EXPECT_GT(reached, page) << "the repeat pages on";
    EXPECT_LT(reached, bar->maximum()) << "and stops where the handle meets the pointer";
    EXPECT_NE(bar->core().ZoneAt(held - QPoint(frame, frame)), hzNextTrack) << "the handle has reached the pointer";
    QTest::mouseRelease(bar, Qt::LeftButton, {}, held);
    clock.tick(1000);
    EXPECT_EQ(bar->value(), reached);
}

TEST_F(OutlineRangeBarWindow, ThePointerOverAnArrowRepaintsItAsHoveredUntilItLeavesTheBar)
{
    FakeClock clock;
    PaintCounter counter;
    bar->installEventFilter(&counter);
    QTest::mouseMove(outline->viewport(), QPoint(20, 20));
    ASSERT_EQ(bar->core().hoveredZone(), hzNone);
    const int paintsBefore = counter.paints;
    QTest::mouseMove(bar, zoneCentre(hzNextButton));
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->core().hoveredZone(), hzNextButton);
    EXPECT_GT(counter.paints, paintsBefore) << "the arrow is painted again";
    clock.tick(150 * 3);
    EXPECT_EQ(bar->core().hoveredZone(), hzNextButton) << "the watch keeps it while the pointer stays";
    QTest::mouseMove(bar, zoneCentre(hzHandle));
    EXPECT_EQ(bar->core().hoveredZone(), hzHandle);
    QTest::mouseMove(outline->viewport(), QPoint(20, 20));
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->core().hoveredZone(), hzNone) << "leaving the bar ends the hover";
    bar->removeEventFilter(&counter);
}

TEST_F(OutlineRangeBarWindow, TheWheelTurnedOverTheBarScrollsTheRowsBothWays)
{
    QTest::mouseMove(bar, zoneCentre(hzNextTrack));
    const auto turn = [this](int delta) {
        const QPointF at = zoneCentre(hzNextTrack);
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
        QCoreApplication::processEvents();
    };
    turn(-120); // towards the user
    const int down = bar->value();
    EXPECT_GT(down, 0);
    EXPECT_EQ(outline->visualRect(outline->model()->index(0, 0)).top(), -down) << "the rows follow";
    turn(-120);
    EXPECT_EQ(bar->value(), 2 * down) << "each notch as far";
    turn(240);
    EXPECT_EQ(bar->value(), 0);
}
