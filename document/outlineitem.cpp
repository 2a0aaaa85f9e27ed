// The default icons of the item kinds.
#include "outlineitem.h"

#include <algorithm>

int32_t DefaultIconOfKind(int32_t kind)
{
    // A kind without an icon of its own shows the first one.
    return std::max(0, DefaultKindImageIndex(kind));
}
