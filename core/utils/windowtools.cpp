// ForceForegroundWindow: brings a window to the front, restoring it when minimised.
#include "core/utils/windowtools.h"

#include <QWidget>
#include <QWindow>

bool ForceForegroundWindow(QWidget *window)
{
    if (!window)
        return false;
    if (window->isMinimized())
        window->showNormal();
    else if (!window->isVisible())
        window->show();
    // Raised even when it counts as active: another program's window may cover it all the same.
    window->raise();
    window->activateWindow();
    if (QWindow *handle = window->windowHandle())
        handle->requestActivate();
    return window->isActiveWindow();
}
