// Where the reader's own dialogs appear: centred on the window, or on the screen while there is none.
#pragma once

class QWidget;

// Centres the dialog at its present size on its owner's window when that is on the screen, otherwise on the
// screen the dialog is on (the primary screen while it has none).
void CentreOnOwnerOrScreen(QWidget &dialog);
