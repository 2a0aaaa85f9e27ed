// The clock every tick count, date-time and timer of the programs goes through.
#pragma once

#include <QDateTime>
#include <QtGlobal>

class ClockTimer;

// The process has one current clock: the real one, unless a test installs a FakeClock. Code that needs "now"
// or a tick count asks Clock::current(), and timers are ClockTimer, so a test can move time by hand.
class Clock
{
public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start that never goes backwards (the system tick count).
    virtual qint64 tickCount() const = 0;
    // The local date and time.
    virtual QDateTime currentDateTime() const = 0;

    static Clock &current();
    // Makes clock the current one; nullptr puts the real clock back.
    static void setCurrent(Clock *clock);

protected:
    friend class ClockTimer;
    // A clock that runs timers itself (a test's fake clock) is handed every timer started while it is current;
    // under the real clock timers run on Qt's event loop.
    virtual bool runsTimers() const { return false; }
    virtual void addTimer(ClockTimer *) { }
    virtual void removeTimer(ClockTimer *) { }
};
