// RichWorkSteps: long work over a document's table cells tells how far it is and learns whether to stop.
#pragma once

#include <QtGlobal>
#include <functional>

// Told how many units of the total are done; returns false to stop the work.
using RichProgress = std::function<bool(qint64 done, qint64 total)>;

// Counts units (cells) of one piece of work and tells the progress after every few of them. Without a progress
// the work never stops.
class RichWorkSteps
{
public:
    RichWorkSteps(const RichProgress &progress, qint64 total, qint64 done = 0);

    // One unit more is done; false once the work is to stop.
    bool advance();
    bool stopped() const { return m_stopped; }
    qint64 done() const { return m_done; }

private:
    // A cell takes microseconds: the progress hears of every few hundred.
    static constexpr qint64 UnitsPerStep = 256;

    RichProgress m_progress;
    qint64 m_total;
    qint64 m_done;
    qint64 m_untilStep = UnitsPerStep;
    bool m_stopped = false;
};
