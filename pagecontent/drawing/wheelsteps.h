// WheelSteps: turns wheel deltas into one-unit scroll steps of the drawing view.
#pragma once

namespace drawing {

// A step is 120 div L of delta, L being the lines the system scrolls per notch (1 when that setting is 0). When
// that gives no whole step (more than 120 lines, or a page per notch, given as a negative L), a notch (120) is
// one step. Each event scrolls at most one unit in its direction; what is left of a step is kept for the next
// event, so the small deltas of a touchpad add up instead of vanishing.
class WheelSteps
{
public:
    static constexpr int kNotch = 120;

    // The direction to scroll for this event: +1 (up), -1 (down) or 0.
    int add(int delta, int linesPerNotch);
    void reset() { m_pending = 0; }

    static int stepDelta(int linesPerNotch);

private:
    int m_pending = 0;
};

} // namespace drawing
