// A timer that runs on the current clock: Qt's event loop normally, a test's FakeClock::tick() under a fake one.
#pragma once

#include <QObject>
#include <QTimer>
#include <utility>

class Clock;

// Used like QTimer (interval, single-shot, start/stop, timeout). The clock is chosen when the timer starts:
// a timer started while a FakeClock is current fires only from that clock's tick().
class ClockTimer : public QObject
{
    Q_OBJECT

public:
    explicit ClockTimer(QObject *parent = nullptr);
    ClockTimer(int intervalMs, QObject *parent);
    ~ClockTimer() override;

    int interval() const { return m_interval; }
    // Changing the interval of a running timer restarts it with the new interval.
    void setInterval(int intervalMs);
    bool isSingleShot() const { return m_singleShot; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isActive() const;

    // Starts, or restarts from now when already running.
    void start();
    void start(int intervalMs);
    void stop();
    // Switching on a running timer leaves it running undisturbed; switching it off stops it.
    void setEnabled(bool enabled);

    // Calls slot once after intervalMs, unless context is destroyed first.
    template <typename Slot> static void singleShot(int intervalMs, QObject *context, Slot &&slot)
    {
        auto *timer = new ClockTimer(intervalMs, context);
        timer->setSingleShot(true);
        connect(timer, &ClockTimer::timeout, context, std::forward<Slot>(slot));
        connect(timer, &ClockTimer::timeout, timer, &QObject::deleteLater);
        timer->start();
    }

signals:
    void timeout();

private:
    friend class FakeClock;
    // Called by the clock that runs this timer when it is due; a single-shot timer has already been removed.
    void fireFromClock();

    QTimer m_qtTimer;
    Clock *m_runningClock = nullptr;
    int m_interval = 0;
    bool m_singleShot = false;
};
