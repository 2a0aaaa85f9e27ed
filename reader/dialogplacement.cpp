// Centring the reader's dialogs on their window or on the screen.
#include "reader/dialogplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

void CentreOnOwnerOrScreen(QWidget &dialog)
{
    const QWidget *owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    QRect area;
    // A window that is being shown for the first time is not on the screen yet: its place is not known.
    if (owner && owner->isVisible() && owner->windowHandle() && owner->windowHandle()->isExposed()) {
        area = owner->frameGeometry();
    } else if (const QScreen *screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    } else {
        return;
    }
    QRect placed = dialog.frameGeometry();
    placed.moveCenter(area.center());
    dialog.move(placed.topLeft());
}
