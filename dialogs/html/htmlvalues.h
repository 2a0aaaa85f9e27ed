// Values written in HTML attributes and character references: integers and colours.
#pragma once

#include "platform/graphics/color.h"

#include <QStringView>
#include <optional>

namespace HtmlValues {

// An integer in the one syntax HTML values are read in: leading spaces, then "$", "x", "X", "0x" or "0X" with
// hexadecimal digits, or an optional sign with decimal digits, and nothing after. A text without digits, a
// character after them or a value beyond 32 bits is no number.
std::optional<int> integer(QStringView text);

// The integer, or the default when the text is no number.
int integerOr(QStringView text, int defaultValue);

// The text colour an inline "style" attribute sets ("color: red", "color:#f00", "color: rgb(255, 0, 0)"); nothing
// when it sets none or one that cannot be read. Pages copied from a browser carry their colours this way.
std::optional<TColor> cssTextColor(QStringView style);

} // namespace HtmlValues

// One of sixteen colour names (any letter case), or a hexadecimal RRGGBB with or without "#"; anything else is
// black. The result is a TColor (blue-green-red).
TColor ColorFromHtml(QStringView value);
