// ItemFont: the font an outline item's title shows in, built on a base font from the item's font fields.
#pragma once

#include <QFont>

struct TOutlineItem;

namespace ItemFont {

// The base font with the item's font name (when it has one), its size when that lies in 1 .. largestSize, and
// its bold, italic, underline and strike-out flags.
QFont of(const TOutlineItem &item, const QFont &base, int largestSize);

} // namespace ItemFont
