// PageHint: the hint a note page shows while the pointer rests on a hyperlink or a picture.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

struct RichObject;

namespace PageHint {

// "short|long": the short part shows as the tip, the long one in a status line. A link to an item by its id
// names the item (and the anchor in brackets); a hint already there is kept in front of the text.
QString forLink(const QString &hint, const QString &target, const std::function<QString(int32_t id)> &itemNameById);

// A picture, hot or not, speaks for itself: its hint is its own text (the text that stands for it where pictures
// are not shown), and a picture without one shows no hint.
QString forPicture(const RichObject &picture);

} // namespace PageHint
