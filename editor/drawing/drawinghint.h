// DrawingHint: what the drawing view tells the user in the status bar for its insert mode.
#pragma once

#include <QString>

namespace DrawingHint {

// The hint for an insert mode (the drawing's numbers), the class an insert of a block class makes, and the focused
// shape's hyperlink (empty for none). A hint that begins with "#" shows with a picture.
QString forMode(int insertMode, const QString &insertClass, const QString &focusedHyperlink);

} // namespace DrawingHint
