// ThemedPalette: the colours the standard widgets (trees, lists, edit boxes, buttons, tool tips) take from the theme.
#pragma once

#include "platform/graphics/color.h"

#include <QPalette>

// The base palette with every role the standard widgets paint with replaced by its theme entry: forms and buttons in
// the face, edit boxes, lists and trees in the window colour with the window text, selections in the highlight and
// disabled text in the grey text, all read from ThemeColors now.
QPalette ThemedPalette(QPalette base);

// A colour as the theme shows it: a reference to a system colour whose role the theme table holds (the window, the
// window text, the face ...) becomes that role's current entry; any other colour stays as it is.
TColor ThemedSystemColor(TColor color);
