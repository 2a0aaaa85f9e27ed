// The window magnet's snap rule as pure geometry: a window's rectangle against other windows and an area.
#pragma once

#include <QPoint>
#include <QRect>
#include <cstddef>
#include <functional>
#include <vector>

// A rectangle by its four edges as the window system states them: right and bottom lie one past the last
// pixel, so a window of width W at left L has right L + W.
struct TMagnetRect
{
    int left = 0, top = 0, right = 0, bottom = 0;

    static TMagnetRect of(const QRect &rect)
    {
        return { rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height() };
    }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    QPoint topLeft() const { return { left, top }; }
    bool operator==(const TMagnetRect &) const = default;
};

// The edges of the area a window snaps to.
enum TMagnetEdge : unsigned { meLeft = 1, meTop = 2, meRight = 4, meBottom = 8, meAll = 15 };

struct TMagnetSettings
{
    // Power: the snap distance to other magnet windows; ScreenPower: to the area's edges.
    int Power = 20;
    int ScreenPower = 16;
    unsigned Edges = meAll;
    bool Glue = false;
};

// Asked before a window is pulled onto a target it overlaps (by less than Power), with the target's place in
// the list of targets; true accepts.
using TMagnetAccept = std::function<bool(std::size_t target)>;

// The rectangle of a window that follows the mouse: the mouse less the grab offset as top-left, same size.
TMagnetRect MagnetFollowCursor(QPoint mouse, QPoint grabOffset, const TMagnetRect &window);

// Snaps r to the edges of the targets (windows with a magnet), then, when none was snapped to or with Glue,
// to the area's edges. The size never changes. An edge that lies exactly on another is not moved; an edge
// approaching from outside snaps at once, one overlapping by less than Power only when accept agrees.
TMagnetRect MagnetSnap(TMagnetRect r, const TMagnetRect &area, const std::vector<TMagnetRect> &targets,
    const TMagnetSettings &settings, const TMagnetAccept &accept = {});
