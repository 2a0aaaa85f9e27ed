// ForceForegroundWindow: brings a window to the front, restoring it when minimised.
#include "core/utils/windowtools.h"

#include <QWidget>

bool ForceForegroundWindow(QWidget *window)
{
    if (!window)
        return false;
    if (window->isMinimized())
        window->showNormal();
    else if (!window->isVisible())
        window->show();
    if (window->isActiveWindow())
        return true;
    window->raise();
    window->activateWindow();
    return window->isActiveWindow();
}
