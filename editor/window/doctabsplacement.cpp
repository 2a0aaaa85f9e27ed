// TDocTabsPlacement: where the document tabs stand and whether they are shown.
#include "editor/window/doctabsplacement.h"

void TDocTabsPlacement::showOnTop()
{
    position = Top;
    visible = true;
}

void TDocTabsPlacement::showOnBottom()
{
    position = Bottom;
    visible = true;
}
