// PageStyleZoom: scaling a note page's text styles.
#include "pagestylezoom.h"

#include "platform/richtext/rvstyle.h"

#include <algorithm>
#include <cmath>

namespace PageStyleZoom {

int zoomedSize(int size, int zoom)
{
    return int(std::trunc(std::max(double(size) * zoom / 100.0, double(MinimumSize))));
}

void apply(RVStyle &style, int zoom)
{
    for (TFontInfo &textStyle : style.TextStyles)
        textStyle.Size = zoomedSize(textStyle.Size, zoom);
}

} // namespace PageStyleZoom
