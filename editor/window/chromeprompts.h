// TChromePrompts: the dialogs of the window's frame commands: help pages, the about box, the settings dialog and
// the layout files and chooser, the hyperlink dialog.
#pragma once

#include "editor/links/hyperlinksarea.h"
#include "editor/window/helparea.h"
#include "editor/window/layoutcommands.h"
#include "editor/window/settingsarea.h"

struct TChromePrompts : THelpPrompts, TSettingsPrompts, TLayoutPrompts, TLinksPrompts
{
};
