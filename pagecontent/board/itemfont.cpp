// ItemFont: an item's title font.
#include "itemfont.h"

#include "document/outlineitem.h"

namespace ItemFont {

// Lays the item's fields over the base font: an empty name or a size outside 1 to largestSize
// keeps the base's, while the four style flags replace the base's even when 0.
QFont of(const TOutlineItem &item, const QFont &base, int largestSize)
{
    QFont font = base;
    if (!item.FontName.isEmpty())
        font.setFamily(item.FontName);
    if (item.FontSize >= 1 && item.FontSize <= largestSize)
        font.setPointSize(item.FontSize);
    font.setBold(item.Bold != 0);
    font.setItalic(item.Italic != 0);
    font.setUnderline(item.Underline != 0);
    font.setStrikeOut(item.StrikeOut != 0);
    return font;
}

} // namespace ItemFont
