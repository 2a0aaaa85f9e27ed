// The theme menu's palette: six rows of six colour cells as one item of a menu.
#pragma once

#include "platform/graphics/color.h"

#include <functional>

class QMenu;
class QWidgetAction;

// A menu item holding the palette's cells (object name "ThemeColorPalette"); a click on a cell closes the menu and
// hands its colour to chosen.
QWidgetAction *CreateThemePaletteItem(QMenu &menu, const std::function<void(TColor)> &chosen);
