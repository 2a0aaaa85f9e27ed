// MenuScreenFit: holding a shown menu to the screen's room below its top.
#include "ui/menuscreenfit.h"

#include <QEvent>
#include <QMenu>
#include <QScreen>

#include <algorithm>

MenuScreenFit::MenuScreenFit(QObject *parent)
    : QObject(parent)
{
}

void MenuScreenFit::watch(QMenu *menu)
{
    menu->installEventFilter(this);
}

void MenuScreenFit::forget(QMenu *menu)
{
    menu->removeEventFilter(this);
}

bool MenuScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    auto *menu = qobject_cast<QMenu *>(watched);
    if (!menu)
        return false;
    if (event->type() == QEvent::Show) {
        // The room below the menu's top, or the height it opened with where that reaches past the screen's edge.
        const QScreen *screen = menu->screen();
        const int room = screen ? screen->availableGeometry().bottom() - menu->y() + 1 : 0;
        menu->setMaximumHeight(std::max(room, menu->height()));
    } else if (event->type() == QEvent::Hide) {
        menu->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    return false;
}
