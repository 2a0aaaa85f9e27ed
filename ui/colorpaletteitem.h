// A grid of colour cells as one item of a menu, and the standard forty colours of the drawing palettes.
#pragma once

#include "platform/graphics/color.h"

#include <QList>
#include <functional>

class QMenu;
class QWidgetAction;

// The eight columns and five rows of the standard palette, black first, white last.
constexpr int StandardPaletteColumns = 8;
const QList<TColor> &StandardPaletteColors();

// A menu item holding one cell per colour, `columns` to a row (the item is not added to the menu); a click on a
// cell closes the menu and hands its colour to chosen.
QWidgetAction *CreateColorPaletteItem(
    QMenu &menu, const QList<TColor> &colors, int columns, const std::function<void(TColor)> &chosen);
