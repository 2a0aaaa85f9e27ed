// KeyboardShortcutsPage: the help page that lists every command of the editor window that has a key.
#pragma once

#include <QString>

class TActionRegistry;

// The page in the help folder's style, one row per command with a shortcut, in the order the commands were
// registered; the help's "Keyboard Shortcuts.html" is this page of a complete window.
QString KeyboardShortcutsPage(const TActionRegistry &actions);
