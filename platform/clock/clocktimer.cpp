// A timer that runs on the current clock.
#include "platform/clock/clocktimer.h"

#include "platform/clock/clock.h"

// Runs a timer either on a QTimer or on a clock that runs timers itself, chosen at each start,
// with both reporting through the same timeout signal.
ClockTimer::ClockTimer(QObject *parent)
    : QObject(parent)
{
    connect(&m_qtTimer, &QTimer::timeout, this, &ClockTimer::timeout);
}

ClockTimer::ClockTimer(int intervalMs, QObject *parent)
    : ClockTimer(parent)
{
    m_interval = intervalMs;
}

ClockTimer::~ClockTimer()
{
    stop();
}

void ClockTimer::setInterval(int intervalMs)
{
    m_interval = intervalMs;
    if (isActive())
        start();
}

bool ClockTimer::isActive() const
{
    return m_runningClock || m_qtTimer.isActive();
}

void ClockTimer::start()
{
    stop();
    Clock &clock = Clock::current();
    if (clock.runsTimers()) {
        m_runningClock = &clock;
        clock.addTimer(this);
    } else {
        m_qtTimer.setSingleShot(m_singleShot);
        m_qtTimer.start(m_interval);
    }
}

void ClockTimer::start(int intervalMs)
{
    m_interval = intervalMs;
    start();
}

void ClockTimer::stop()
{
    m_qtTimer.stop();
    if (m_runningClock) {
        // This is the clock the timer was started on, even if another is current now. Clearing the
        // pointer first makes isActive false by the time removeTimer runs.
        Clock *clock = std::exchange(m_runningClock, nullptr);
        clock->removeTimer(this);
    }
}

void ClockTimer::setEnabled(bool enabled)
{
    if (!enabled)
        stop();
    else if (!isActive())
        start();
}

void ClockTimer::fireFromClock()
{
    // Cleared before the signal, so a slot sees the timer as stopped and can start it again.
    if (m_singleShot)
        m_runningClock = nullptr;
    emit timeout();
}
