// The window magnet's snap rule.
#include "reader/controls/magnetsnap.h"

namespace {

bool strictlyBetween(int low, int value, int high)
{
    return low < value && value < high;
}

// Whether an edge at edgeValue comes within power of line: from outside at once, from inside (overlapping the
// other rectangle) only when accept agrees. outsideBelow: the outside of line lies at smaller coordinates.
bool pullEdge(int edgeValue, int line, int power, bool outsideBelow, const std::function<bool()> &accept)
{
    const bool outside = outsideBelow ? strictlyBetween(line - power, edgeValue, line)
                                      : strictlyBetween(line, edgeValue, line + power);
    const bool overlapping = outsideBelow ? strictlyBetween(line, edgeValue, line + power)
                                          : strictlyBetween(line - power, edgeValue, line);
    return outside || (overlapping && accept());
}

// One axis of a rectangle: its low and high edges (left and right, or top and bottom).
struct Span
{
    int &low;
    int &high;

    void moveLowTo(int value)
    {
        high += value - low;
        low = value;
    }
    void moveHighTo(int value)
    {
        low += value - high;
        high = value;
    }
};

// Along one axis: r's high edge onto the target's low edge, then r's low edge onto the target's high edge.
bool snapSpanToTarget(Span r, int targetLow, int targetHigh, int power, const std::function<bool()> &accept)
{
    bool snapped = false;
    if (pullEdge(r.high, targetLow, power, true, accept)) {
        r.moveHighTo(targetLow);
        snapped = true;
    }
    if (pullEdge(r.low, targetHigh, power, false, accept)) {
        r.moveLowTo(targetHigh);
        snapped = true;
    }
    return snapped;
}

bool snapToTarget(TMagnetRect &r, const TMagnetRect &x, int power, const std::function<bool()> &accept)
{
    bool snapped = false;
    if (r.right > x.left && x.right > r.left)
        snapped = snapSpanToTarget({ r.top, r.bottom }, x.top, x.bottom, power, accept);
    if (r.bottom > x.top && x.bottom > r.top)
        snapped = snapSpanToTarget({ r.left, r.right }, x.left, x.right, power, accept) || snapped;
    return snapped;
}

// Along one axis: the low edge onto the area's low edge, then the high edge onto its high edge, so the high
// edge wins for a window nearly as large as the area.
void snapSpanToArea(Span r, int areaLow, int areaHigh, int s, bool lowEdge, bool highEdge)
{
    if (lowEdge && strictlyBetween(areaLow - s, r.low, areaLow + s))
        r.moveLowTo(areaLow);
    if (highEdge && strictlyBetween(areaHigh - s, r.high, areaHigh + s))
        r.moveHighTo(areaHigh);
}

void snapToArea(TMagnetRect &r, const TMagnetRect &a, int s, unsigned edges)
{
    snapSpanToArea({ r.top, r.bottom }, a.top, a.bottom, s, edges & meTop, edges & meBottom);
    snapSpanToArea({ r.left, r.right }, a.left, a.right, s, edges & meLeft, edges & meRight);
}

} // namespace

TMagnetRect MagnetFollowCursor(QPoint mouse, QPoint grabOffset, const TMagnetRect &window)
{
    const QPoint topLeft = mouse - grabOffset;
    return { topLeft.x(), topLeft.y(), topLeft.x() + window.width(), topLeft.y() + window.height() };
}

TMagnetRect MagnetSnap(TMagnetRect r, const TMagnetRect &area, const std::vector<TMagnetRect> &targets,
    const TMagnetSettings &settings, const TMagnetAccept &accept)
{
    bool snapped = false;
    for (std::size_t target = 0; target < targets.size(); ++target) {
        const auto accepts = [&] { return !accept || accept(target); };
        snapped = snapToTarget(r, targets[target], settings.Power, accepts) || snapped;
    }
    if (!snapped || settings.Glue)
        snapToArea(r, area, settings.ScreenPower, settings.Edges);
    return r;
}
