// PageHint: the hint a note page shows while the pointer rests on a hyperlink.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace PageHint {

// "short|long": the short part shows as the tip, the long one in a status line. A link to an item by its id
// names the item (and the anchor in brackets); a hint already there is kept in front of the text.
QString forLink(const QString &hint, const QString &target, const std::function<QString(int32_t id)> &itemNameById);

} // namespace PageHint
