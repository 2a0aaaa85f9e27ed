// RichWorkSteps: the units done, told to the progress now and then.
#include "platform/richtext/richworksteps.h"

RichWorkSteps::RichWorkSteps(const RichProgress &progress, qint64 total, qint64 done)
    : m_progress(progress)
    , m_total(total)
    , m_done(done)
{
}

bool RichWorkSteps::advance()
{
    ++m_done;
    if (m_stopped || !m_progress || --m_untilStep > 0)
        return !m_stopped;
    m_untilStep = UnitsPerStep;
    m_stopped = !m_progress(m_done, m_total);
    return !m_stopped;
}
