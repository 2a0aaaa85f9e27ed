// Applying the theme colours to the open forms.
#pragma once

#include "platform/graphics/color.h"

class QWidget;

// Re-applies the theme to one existing form: its background takes the theme's face and its text the
// theme's window text (in the reader's build also the theme font); a visible, not minimised form is repainted with
// everything on it. Nothing for none.
void RepaintThemedForm(QWidget *form);

// SetThemeColor, then the new colours reach the standard widgets through the application's palette and every open
// form built on the base forms.
void ApplyThemeColor(TColor base);
