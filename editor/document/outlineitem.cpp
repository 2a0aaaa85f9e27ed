// The default icons of the item kinds.
#include "outlineitem.h"

int32_t DefaultIconOfKind(int32_t kind)
{
    switch (kind) {
    case ItemKind::Note:
        return 16;
    case ItemKind::Image:
        return 183;
    case ItemKind::Painting:
        return 182;
    case ItemKind::Drawing:
        return 181;
    case ItemKind::File:
        return 20;
    default:
        return 0;
    }
}
