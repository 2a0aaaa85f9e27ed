// WheelSteps: the delta left over between wheel events.
#include "wheelsteps.h"

namespace drawing {

int WheelSteps::stepDelta(int linesPerNotch)
{
    const int lines = linesPerNotch == 0 ? 1 : linesPerNotch;
    const int step = lines > 0 ? kNotch / lines : 0;
    return step > 0 ? step : kNotch;
}

int WheelSteps::add(int delta, int linesPerNotch)
{
    // A turn of direction starts afresh rather than paying back what the other direction left.
    if ((delta > 0 && m_pending < 0) || (delta < 0 && m_pending > 0))
        m_pending = 0;
    m_pending += delta;
    const int step = stepDelta(linesPerNotch);
    const int steps = m_pending / step;
    if (steps == 0)
        return 0;
    m_pending -= steps * step;
    return steps > 0 ? 1 : -1;
}

} // namespace drawing
