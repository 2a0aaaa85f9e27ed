// The window magnet's snap rule.
#include "reader/controls/magnetsnap.h"

namespace {

bool strictlyBetween(int low, int value, int high)
{
    return low < value && value < high;
}

// Moves r so that its edge `edge` (the near one of the pair) lands on `line` when it comes within power:
// from outside at once, from inside after accept agrees. towardsPositive: the outside lies below `line`.
bool pullEdge(int edgeValue, int line, int power, bool outsideBelow, const std::function<bool()> &accept)
{
    const bool outside = outsideBelow ? strictlyBetween(line - power, edgeValue, line)
                                      : strictlyBetween(line, edgeValue, line + power);
    const bool overlapping = outsideBelow ? strictlyBetween(line, edgeValue, line + power)
                                          : strictlyBetween(line - power, edgeValue, line);
    return outside || (overlapping && accept());
}

bool snapToTarget(TMagnetRect &r, const TMagnetRect &x, int power, const std::function<bool()> &accept)
{
    const int w = r.width();
    const int h = r.height();
    bool snapped = false;
    if (r.right > x.left && x.right > r.left) {
        if (pullEdge(r.bottom, x.top, power, true, accept)) {
            r.bottom = x.top;
            r.top = x.top - h;
            snapped = true;
        }
        if (pullEdge(r.top, x.bottom, power, false, accept)) {
            r.top = x.bottom;
            r.bottom = x.bottom + h;
            snapped = true;
        }
    }
    if (r.bottom > x.top && x.bottom > r.top) {
        if (pullEdge(r.right, x.left, power, true, accept)) {
            r.right = x.left;
            r.left = x.left - w;
            snapped = true;
        }
        if (pullEdge(r.left, x.right, power, false, accept)) {
            r.left = x.right;
            r.right = x.right + w;
            snapped = true;
        }
    }
    return snapped;
}

void snapToArea(TMagnetRect &r, const TMagnetRect &a, int s, unsigned edges)
{
    const int w = r.width();
    const int h = r.height();
    if ((edges & meTop) && strictlyBetween(a.top - s, r.top, a.top + s)) {
        r.top = a.top;
        r.bottom = a.top + h;
    }
    if ((edges & meBottom) && strictlyBetween(a.bottom - s, r.bottom, a.bottom + s)) {
        r.bottom = a.bottom;
        r.top = a.bottom - h;
    }
    if ((edges & meLeft) && strictlyBetween(a.left - s, r.left, a.left + s)) {
        r.left = a.left;
        r.right = a.left + w;
    }
    if ((edges & meRight) && strictlyBetween(a.right - s, r.right, a.right + s)) {
        r.right = a.right;
        r.left = a.right - w;
    }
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
    for (const TMagnetRect &target : targets) {
        const auto accepts = [&] { return !accept || accept(target); };
        snapped = snapToTarget(r, target, settings.Power, accepts) || snapped;
    }
    if (!snapped || settings.Glue)
        snapToArea(r, area, settings.ScreenPower, settings.Edges);
    return r;
}
