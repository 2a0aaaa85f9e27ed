// ExplorerDrops: which folders of the files explorer take a drop of the files being dragged from it.
#pragma once

#include <QString>
#include <QStringList>

// The paths of the items of the drag that started in the explorer; emptied at each new drag.
class TExplorerDrag
{
public:
    static void start(const QStringList &paths);
    static const QStringList &paths();
    static void clear();
};

// False for a folder that lies inside one of the dragged items (or is one), or that already directly holds one of
// them: dropping there would move an item into itself or leave it where it is.
bool ExplorerDropAllowed(const QString &targetFolder, const QStringList &draggedPaths);
