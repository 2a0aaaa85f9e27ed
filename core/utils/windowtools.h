// ForceForegroundWindow: brings a window to the front, restoring it when minimised.
#pragma once

class QWidget;

// Whether the window is now the active window; a window manager may refuse to give the focus.
bool ForceForegroundWindow(QWidget *window);
