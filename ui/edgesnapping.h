// The geometry of snapping a window to the work-area edges and of keeping it inside the work area.
#pragma once

#include <QPoint>
#include <QRect>

// The user's snapping settings for one window; the defaults are those of a newly created form.
struct EdgeSnapSettings
{
    static constexpr int DefaultMagnetThreshold = 8;

    // An edge snaps when its distance to a work-area edge is strictly less than this many pixels.
    int MagnetThreshold = DefaultMagnetThreshold;
    bool SnapToWorkArea = true;
    bool KeepInsideWorkArea = false;
    // While set, KeepInsideWorkArea has no effect (snapping still works).
    bool KeepInsideSuspended = false;
};

// Where a window proposed at the frame rectangle `proposed` ends up: first snapped to the edges of
// `workArea` (when snapping is on), then pulled back inside it (when keeping inside is on and not
// suspended). The size never changes. The right and bottom tests look at the position from before the
// left and top corrections and win over them, so a window that is both near the left and the right edge
// ends flush with the right one, and a window wider than the work area sticks out on the left.
QPoint adjustedWindowPosition(const QRect &proposed, const QRect &workArea, const EdgeSnapSettings &settings);

// The frame rectangle `form` made to fit the work area: no larger than it, and moved inside it.
QRect fittedToWorkArea(const QRect &form, const QRect &workArea);
