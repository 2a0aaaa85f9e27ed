// RecentListMenu: a submenu that lists a recently-used list anew each time it opens.
#pragma once

#include <QStringList>

#include <functional>

class QAction;
class QMenu;

namespace RecentListMenu {

// Inserted into the parent before the given item (at the end for none). The submenu is enabled only while the list
// holds entries, checked each time the parent opens; choosing an entry hands it on.
QMenu &add(QMenu &parent, QAction *before, const QString &caption, const QString &objectName,
    std::function<QStringList()> entries, std::function<void(const QString &entry)> chosen);

} // namespace RecentListMenu
