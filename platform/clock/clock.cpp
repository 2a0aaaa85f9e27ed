// The real clock and the process-wide current clock.
#include "platform/clock/clock.h"

#include <atomic>
#include <chrono>

namespace {

// Supplies the system's time and holds the process-wide pointer to the current clock, where null
// means the built-in one.
class RealClock final : public Clock
{
public:
    qint64 tickCount() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    QDateTime currentDateTime() const override { return QDateTime::currentDateTime(); }
};

RealClock realClock;
std::atomic<Clock *> currentClock { nullptr };

} // namespace

Clock &Clock::current()
{
    Clock *clock = currentClock.load();
    return clock ? *clock : realClock;
}

void Clock::setCurrent(Clock *clock)
{
    // Only the address is kept, so the caller must keep the clock alive until another, or nullptr,
    // is set.
    currentClock.store(clock);
}
