// A clock for tests that moves only when told to.
#include "platform/clock/fakeclock.h"

#include "platform/clock/clocktimer.h"

#include <algorithm>

FakeClock::FakeClock(const QDateTime &start)
    : m_previous(&Clock::current())
    , m_startDateTime(start)
{
    Clock::setCurrent(this);
}

FakeClock::~FakeClock()
{
    for (const ScheduledTimer &scheduled : m_timers)
        scheduled.timer->m_runningClock = nullptr;
    if (&Clock::current() == this)
        Clock::setCurrent(m_previous);
}

void FakeClock::setCurrentDateTime(const QDateTime &dateTime)
{
    m_startDateTime = dateTime.addMSecs(-m_tickCount);
}

void FakeClock::tick(qint64 ms)
{
    const qint64 target = m_tickCount + std::max<qint64>(ms, 0);
    for (auto due = nextDue(target); due != m_timers.end(); due = nextDue(target)) {
        ClockTimer *timer = due->timer;
        // Time never runs back, not even when a slot ticks the clock itself.
        m_tickCount = std::max(m_tickCount, due->dueTick);
        if (timer->isSingleShot()) {
            m_timers.erase(due);
        } else {
            // An interval of 0 still moves time on, so one tick() always ends.
            due->dueTick += std::max(timer->interval(), 1);
            due->order = m_nextOrder++;
        }
        // The slot may stop, restart or delete any timer, so nothing is held across it.
        timer->fireFromClock();
    }
    m_tickCount = std::max(m_tickCount, target);
}

void FakeClock::addTimer(ClockTimer *timer)
{
    m_timers.push_back({ timer, m_tickCount + std::max(timer->interval(), 0), m_nextOrder++ });
}

void FakeClock::removeTimer(ClockTimer *timer)
{
    std::erase_if(m_timers, [timer](const ScheduledTimer &scheduled) { return scheduled.timer == timer; });
}

std::vector<FakeClock::ScheduledTimer>::iterator FakeClock::nextDue(qint64 untilTick)
{
    auto earliest = std::min_element(m_timers.begin(), m_timers.end(), [](const auto &a, const auto &b) {
        return a.dueTick != b.dueTick ? a.dueTick < b.dueTick : a.order < b.order;
    });
    return earliest != m_timers.end() && earliest->dueTick <= untilTick ? earliest : m_timers.end();
}
