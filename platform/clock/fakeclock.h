// A clock for tests: time stands still until tick() moves it, firing the timers that fall due on the way.
#pragma once

#include "platform/clock/clock.h"

#include <vector>

// Becomes the current clock while it exists (the one before it comes back when it is destroyed). Timers
// started meanwhile run on it; when it goes, they stop.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(const QDateTime &start = QDateTime(QDate(2024, 1, 15), QTime(10, 0)));
    ~FakeClock() override;
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    qint64 tickCount() const override { return m_tickCount; }
    QDateTime currentDateTime() const override { return m_startDateTime.addMSecs(m_tickCount); }
    // Moves the calendar without moving the tick count or firing timers (a change of the system time).
    void setCurrentDateTime(const QDateTime &dateTime);

    // Moves time on by ms, firing each timer when it falls due, earliest first (timers due together fire in
    // the order they were started or last fired). A repeating timer fires as many times as its interval fits.
    void tick(qint64 ms);

protected:
    bool runsTimers() const override { return true; }
    void addTimer(ClockTimer *timer) override;
    void removeTimer(ClockTimer *timer) override;

private:
    struct ScheduledTimer
    {
        ClockTimer *timer;
        qint64 dueTick;
        quint64 order;
    };
    std::vector<ScheduledTimer>::iterator nextDue(qint64 untilTick);

    Clock *m_previous;
    QDateTime m_startDateTime;
    qint64 m_tickCount = 0;
    quint64 m_nextOrder = 0;
    std::vector<ScheduledTimer> m_timers;
};
