// TOutlineViewOptions: the "&View" menu's switches of the outline's look.
#include "editor/outline/outlineviewoptions.h"

void TOutlineViewOptions::applyButtonStyleTag(int tag)
{
    if (tag >= ButtonNormal && tag <= ButtonDotty)
        buttonStyle = tag;
}
