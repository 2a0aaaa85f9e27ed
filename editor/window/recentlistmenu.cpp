// RecentListMenu: a submenu of a recently-used list.
#include "editor/window/recentlistmenu.h"

#include <QMenu>

namespace RecentListMenu {

// Makes a submenu that reads its list anew through two aboutToShow connections: the parent's sets
// whether it is enabled, its own refills it. The lambdas hold copies of both callbacks, so
// whatever those refer to must outlive the menu.
QMenu &add(QMenu &parent, QAction *before, const QString &caption, const QString &objectName,
    std::function<QStringList()> entries, std::function<void(const QString &entry)> chosen)
{
    auto *menu = new QMenu(caption, &parent);
    menu->setObjectName(objectName);
    if (before)
        parent.insertMenu(before, menu);
    else
        parent.addMenu(menu);
    QObject::connect(&parent, &QMenu::aboutToShow, menu, [menu, entries] { menu->setEnabled(!entries().isEmpty()); });
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, entries, chosen] {
        menu->clear();
        for (const QString &entry : entries()) {
            // A single & would mark a shortcut key, so "A&B" is shown from "A&&B", while chosen
            // gets the unchanged entry.
            QString shown = entry;
            menu->addAction(shown.replace(u'&', QStringLiteral("&&")), menu, [chosen, entry] { chosen(entry); });
        }
    });
    return *menu;
}

} // namespace RecentListMenu
