// DrawingHint: the drawing view's status-bar hint.
#include "editor/drawing/drawinghint.h"

#include "pagecontent/drawing/drawingtypes.h"

namespace DrawingHint {

namespace {

// Turns the insert mode, the class to insert and the focused hyperlink into one status text,
// without keeping any state. Modes that build a shape point by point share this hint, and modes
// without a text of their own end at the hyperlink hint.
const QString AddPoints = QStringLiteral("#Left click to add a point. Double Click to finish.");
const QString ArrowClass = QStringLiteral("Arrow");

} // namespace

QString forMode(int insertMode, const QString &insertClass, const QString &focusedHyperlink)
{
    using namespace drawing;
    switch (insertMode) {
    case bimInsertLine:
        return QStringLiteral("#Left click and drag mouse to draw a line");
    case bimInsertRect:
        return QStringLiteral("#Left click and drag mouse to draw Rectangle");
    case bimInsertEllipse:
        return QStringLiteral("#Left click and drag mouse to draw Ellipse");
    case bimInsertPolygon:
    case bimInsertPolyline:
    case bimInsertBezier:
    case bimInsertFillBezier:
        return AddPoints;
    case bimInsertSpline:
        return QStringLiteral("#Left click and drag to draw freehand shape.");
    case bimInsertFillSpline:
        return QStringLiteral("#Left click and drag to draw freehand line.");
    case bimInsertRoundRect:
        return QStringLiteral("#Left click and drag mouse to draw Rounded Rectangle");
    case bimInsertBlockClass:
        // The mode covers any block class, but only the arrow has its own text; another class
        // leaves the switch and gets the hyperlink hint.
        if (insertClass == ArrowClass)
            return QStringLiteral("#Left click and drag mouse to draw an Arrow");
        break;
    default:
        break;
    }
    // With an empty hyperlink the prefix is returned alone.
    return QStringLiteral("Ctrl+LeftClick to launch: ") + focusedHyperlink;
}

} // namespace DrawingHint
