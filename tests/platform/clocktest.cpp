// The clock and its timers: a fake clock moves time by hand and fires timers in order; the real one uses Qt.
#include "platform/clock/clock.h"
#include "platform/clock/clocktimer.h"
#include "platform/clock/fakeclock.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Records which timer fired at which tick.
struct FiringLog
{
    // Kept in the order of firing, so comparing the whole list also checks which of several timers
    // came first.
    std::vector<std::pair<QString, qint64>> firings;

    void watch(ClockTimer &timer, const QString &name)
    {
        // The tick count is read while the signal is being delivered, so it is the moment the
        // timer was due and not the target of the surrounding tick. The connection holds the
        // address of this log, which therefore must not move or go away while the timer can still
        // fire.
        QObject::connect(
            &timer, &ClockTimer::timeout, [this, name] { firings.emplace_back(name, Clock::current().tickCount()); });
    }
};

using Firings = std::vector<std::pair<QString, qint64>>;

} // namespace

TEST(FakeClock, IsTheCurrentClockWhileItExists)
{
    Clock *real = &Clock::current();
    {
        FakeClock fake;
        EXPECT_EQ(&Clock::current(), &fake);
    }
    EXPECT_EQ(&Clock::current(), real);
    // The two wall times are read a moment apart, so they are only required to be within five
    // seconds of each other.
    const qint64 skew = Clock::current().currentDateTime().msecsTo(QDateTime::currentDateTime());
    EXPECT_LT(std::abs(skew), 5000);
}

TEST(FakeClock, TimeMovesOnlyWithTick)
{
    // 2024 is a leap year: 1.5 seconds after 23:59:59 on 28 February is half a second into the
    // 29th.
    FakeClock clock(QDateTime(QDate(2024, 2, 28), QTime(23, 59, 59)));
    EXPECT_EQ(clock.tickCount(), 0);
    clock.tick(1500);
    EXPECT_EQ(clock.tickCount(), 1500);
    EXPECT_EQ(clock.currentDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0, 500)));

    // A change of the calendar leaves the tick count alone.
    clock.setCurrentDateTime(QDateTime(QDate(2030, 1, 1), QTime(8, 0)));
    EXPECT_EQ(clock.tickCount(), 1500);
    clock.tick(60000);
    EXPECT_EQ(clock.currentDateTime(), QDateTime(QDate(2030, 1, 1), QTime(8, 1)));
}

TEST(FakeClock, RepeatingTimerFiresOncePerIntervalAcrossTicks)
{
    FakeClock clock;
    ClockTimer timer(100, nullptr);
    FiringLog log;
    log.watch(timer, "t");
    timer.start();
    clock.tick(99);
    EXPECT_TRUE(log.firings.empty());
    // Goes from 99 to 250 and passes two due times, 100 and 200, in one call. The 50 ms left over
    // count towards the next interval, so 50 more reach 300.
    clock.tick(151);
    clock.tick(50);
    EXPECT_EQ(log.firings, (Firings { { "t", 100 }, { "t", 200 }, { "t", 300 } }));
    EXPECT_TRUE(timer.isActive());
}

TEST(FakeClock, SingleShotTimerFiresOnceAndStops)
{
    FakeClock clock;
    ClockTimer timer(250, nullptr);
    timer.setSingleShot(true);
    FiringLog log;
    log.watch(timer, "once");
    timer.start();
    // Long enough for four intervals, so a timer that failed to stop would fire again at 500.
    clock.tick(1000);
    EXPECT_EQ(log.firings, (Firings { { "once", 250 } }));
    EXPECT_FALSE(timer.isActive());
}

TEST(FakeClock, TimersFireEarliestFirstAndTiesInScheduleOrder)
{
    FakeClock clock;
    ClockTimer slow(300, nullptr), fast(100, nullptr), sameAsSlow(300, nullptr);
    FiringLog log;
    log.watch(slow, "slow");
    log.watch(fast, "fast");
    log.watch(sameAsSlow, "same");
    slow.start();
    fast.start();
    sameAsSlow.start();
    // At 300 three timers are due. "slow" and "same" were scheduled for it at tick 0, "fast" only
    // when it fired at 200, so "fast" comes last although it was started before "same".
    clock.tick(300);
    EXPECT_EQ(
        log.firings, (Firings { { "fast", 100 }, { "fast", 200 }, { "slow", 300 }, { "same", 300 }, { "fast", 300 } }));
}

TEST(FakeClock, SlotsMayStopRestartOrDeleteTimers)
{
    FakeClock clock;
    ClockTimer first(100, nullptr), second(100, nullptr);
    auto *doomed = new ClockTimer(100, nullptr);
    FiringLog log;
    log.watch(first, "first");
    log.watch(second, "second");
    // The first timer stops the second, which was due at the same moment, and restarts itself.
    QObject::connect(&first, &ClockTimer::timeout, [&] {
        // Both are due at 100, but "first" was started earlier and its slot runs first. The clock
        // must look again at what is still scheduled before it fires the next timer, or the
        // stopped one would go off anyway. The restart with 50 ms gives 150 and then 200.
        second.stop();
        first.start(50);
    });
    // This slot is the only owner of the timer and destroys it during its own signal, so neither
    // the clock nor the timer may touch it after the signal returns.
    QObject::connect(doomed, &ClockTimer::timeout, [doomed] { delete doomed; });
    first.start();
    second.start();
    doomed->start();
    clock.tick(200);
    EXPECT_EQ(log.firings, (Firings { { "first", 100 }, { "first", 150 }, { "first", 200 } }));
    EXPECT_FALSE(second.isActive());
}

TEST(FakeClock, NewIntervalRestartsFromNowButEnablingARunningTimerDoesNot)
{
    FakeClock clock;
    ClockTimer timer(100, nullptr);
    FiringLog log;
    log.watch(timer, "t");
    timer.start();
    clock.tick(80);
    // The timer is already running, so this keeps its due time of 100, and it fires 20 ms later.
    // Starting afresh would have moved it to 180.
    timer.setEnabled(true);
    clock.tick(20);
    // Changing the interval at tick 100 counts from now: the next firing is at 600, so 499 ms
    // bring nothing and one more does.
    timer.setInterval(500);
    clock.tick(499);
    EXPECT_EQ(log.firings, (Firings { { "t", 100 } }));
    clock.tick(1);
    EXPECT_EQ(log.firings.back(), std::make_pair(QString("t"), qint64(600)));
    timer.setEnabled(false);
    clock.tick(5000);
    EXPECT_EQ(log.firings.size(), 2u);
}

TEST(FakeClock, ZeroIntervalTimerStillLetsTickEnd)
{
    FakeClock clock;
    ClockTimer timer(0, nullptr);
    int count = 0;
    QObject::connect(&timer, &ClockTimer::timeout, [&] { ++count; });
    timer.start();
    // If a zero interval made the timer due again at the same tick, this call would never return.
    // Each new firing has to lie at least one millisecond later.
    clock.tick(10);
    EXPECT_EQ(count, 11); // at 0 and every millisecond after
}

TEST(FakeClock, TimeNeverRunsBackWhenASlotTicksTheClock)
{
    FakeClock clock;
    ClockTimer waiter(100, nullptr), other(150, nullptr);
    waiter.setSingleShot(true);
    FiringLog log;
    log.watch(other, "other");
    // The slot at tick 100 moves the clock on to 600 from inside the outer tick, and "other" fires
    // during that inner call. The outer tick was heading for 200 and must not set the clock back
    // to it when it resumes.
    QObject::connect(&waiter, &ClockTimer::timeout, [&] { clock.tick(500); });
    waiter.start();
    other.start();
    clock.tick(200);
    EXPECT_EQ(clock.tickCount(), 600);
    EXPECT_EQ(log.firings, (Firings { { "other", 150 }, { "other", 300 }, { "other", 450 }, { "other", 600 } }));
}

TEST(FakeClock, SingleShotHelperCallsOnceUnlessItsContextIsGone)
{
    FakeClock clock;
    auto context = std::make_unique<QObject>();
    int calls = 0;
    // The first call is due at 100 and runs. The second is due at 300, but its context is
    // destroyed at 200, so the clock passes 300 without calling it.
    ClockTimer::singleShot(100, context.get(), [&] { ++calls; });
    ClockTimer::singleShot(300, context.get(), [&] { calls += 10; });
    clock.tick(200);
    EXPECT_EQ(calls, 1);
    context.reset();
    clock.tick(200);
    EXPECT_EQ(calls, 1);
}

TEST(FakeClock, TimersStopWhenTheClockGoes)
{
    // The timer is made before the clock and outlives it. When the clock goes, it must leave the
    // timer inactive, and stopping it afterwards must work without that clock.
    ClockTimer timer(100, nullptr);
    {
        FakeClock clock;
        timer.start();
        EXPECT_TRUE(timer.isActive());
    }
    EXPECT_FALSE(timer.isActive());
    timer.stop();
}

TEST(ClockTimer, RunsOnTheEventLoopUnderTheRealClock)
{
    ClockTimer timer(5, nullptr);
    timer.setSingleShot(true);
    QEventLoop loop;
    bool fired = false;
    QObject::connect(&timer, &ClockTimer::timeout, [&] {
        fired = true;
        loop.quit();
    });
    // Ends the loop after ten seconds if the timer does not fire, so the test fails on the flag
    // instead of hanging.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    timer.start();
    loop.exec();
    EXPECT_TRUE(fired);
    EXPECT_FALSE(timer.isActive());
}
