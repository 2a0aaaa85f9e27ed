// TSettingsRequest: what the settings dialog shows and hands back.
#pragma once

#include "core/settings/programsettings.h"

// The opener fills it from the controller's settings and the window's own values; the dialog gives back a copy
// with every shown control read back. Values the dialog does not show pass through unchanged.
struct TSettingsRequest
{
    TProgramSettings settings;
    // Kept while the program runs, never stored.
    bool askBeforeDialling = true;
    bool askBeforeNewWindow = true;
    bool openInNewWindow = true;
    // The window's "Outline_DefaultPasteMode": 1 before, 2 after, 3 first child, 4 last child of the destination.
    int outlineDefaultPasteMode = 4;
};
