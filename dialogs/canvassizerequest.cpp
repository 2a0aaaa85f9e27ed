// The canvas-size form's check of a typed side.
#include "dialogs/canvassizerequest.h"

namespace CanvasSize {

std::optional<int> sideOf(const QString &typed)
{
    bool whole = false;
    const int side = typed.trimmed().toInt(&whole);
    if (!whole || side < Smallest || side > Largest)
        return std::nullopt;
    return side;
}

} // namespace CanvasSize
