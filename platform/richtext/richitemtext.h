// RichItemText: text from outside made fit for a text item of a rich document.
#pragma once

#include <QString>

namespace RichItemText {

// Drops the characters the document keeps for its own structure (object, frame and byte-order marks) and other
// control characters but the tab; line and paragraph separators become spaces, since a text item never breaks
// its paragraph.
QString clean(const QString &text);

} // namespace RichItemText
