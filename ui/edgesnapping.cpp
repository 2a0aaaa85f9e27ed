// The geometry of snapping a window to the work-area edges and of keeping it inside the work area.
#include "ui/edgesnapping.h"

#include <algorithm>

namespace {

// The work area's edges as the window system states them: right and bottom lie one past the last pixel.
struct Edges
{
    int left, top, right, bottom;
};

// Adds width and height to the origin because QRect::right() and bottom() name the last pixel: a
// 1920-wide area at 0 gives right 1920 here, where QRect::right() gives 1919.
Edges edgesOf(const QRect &r)
{
    return { r.left(), r.top(), r.left() + r.width(), r.top() + r.height() };
}

// Strict on both sides: a threshold of 8 accepts distances -7 to 7, and a threshold of 0 accepts
// nothing.
bool isNear(int distance, int threshold)
{
    return -threshold < distance && distance < threshold;
}

QPoint snapped(QPoint position, QSize size, const Edges &area, int threshold)
{
    // Every test reads this copy, so a left snap cannot disturb the right test. With an area
    // 0..100, width 95, x 3 and threshold 8, the left test sets 0, then the right test (98 against
    // 100) sets 5.
    const QPoint proposed = position;
    if (isNear(proposed.x() - area.left, threshold))
        position.setX(area.left);
    if (isNear(proposed.y() - area.top, threshold))
        position.setY(area.top);
    if (isNear(proposed.x() + size.width() - area.right, threshold))
        position.setX(area.right - size.width());
    if (isNear(proposed.y() + size.height() - area.bottom, threshold))
        position.setY(area.bottom - size.height());
    return position;
}

QPoint keptInside(QPoint position, QSize size, const Edges &area)
{
    const QPoint before = position;
    if (before.x() < area.left)
        position.setX(area.left);
    if (before.y() < area.top)
        position.setY(area.top);
    // Comes after the left test and overrides it: width 120 at x -5 in an area 0..100 first gets
    // 0, then -20.
    if (before.x() + size.width() > area.right)
        position.setX(area.right - size.width());
    if (before.y() + size.height() > area.bottom)
        position.setY(area.bottom - size.height());
    return position;
}

} // namespace

QPoint adjustedWindowPosition(const QRect &proposed, const QRect &workArea, const EdgeSnapSettings &settings)
{
    const Edges area = edgesOf(workArea);
    QPoint position = proposed.topLeft();
    if (settings.SnapToWorkArea)
        position = snapped(position, proposed.size(), area, settings.MagnetThreshold);
    if (settings.KeepInsideWorkArea && !settings.KeepInsideSuspended)
        position = keptInside(position, proposed.size(), area);
    return position;
}

QRect fittedToWorkArea(const QRect &form, const QRect &workArea)
{
    const Edges area = edgesOf(workArea);
    // The size is cut first, so the right and bottom corrections below cannot push the window past
    // the left or top edge.
    const int width = std::min(form.width(), area.right - area.left);
    const int height = std::min(form.height(), area.bottom - area.top);
    int top = std::max(form.top(), area.top);
    int left = std::max(form.left(), area.left);
    if (top + height > area.bottom)
        top = area.bottom - height;
    if (left + width > area.right)
        left = area.right - width;
    return QRect(left, top, width, height);
}
