// Drops onto the files explorer's folders.
#include "editor/files/explorerdrops.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Keeps the dragged paths in one list for the whole process and judges a drop by comparing cleaned
// absolute paths as text.
QStringList &draggedItems()
{
    static QStringList items;
    return items;
}

QString cleanPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

void TExplorerDrag::start(const QStringList &paths)
{
    draggedItems() = paths;
}

const QStringList &TExplorerDrag::paths()
{
    return draggedItems();
}

void TExplorerDrag::clear()
{
    draggedItems().clear();
}

bool ExplorerDropAllowed(const QString &targetFolder, const QStringList &draggedPaths)
{
    const QString target = cleanPath(targetFolder);
    for (const QString &dragged : draggedPaths) {
        const QString item = cleanPath(dragged);
        // The added slash keeps neighbours apart: with "/a/b" dragged, "/a/b/c" is refused but
        // "/a/bc" is not.
        if (target == item || target.startsWith(item + QLatin1Char('/')))
            return false;
        // The item's parent is the target, so the drop would change nothing.
        if (cleanPath(QFileInfo(item).absolutePath()) == target)
            return false;
    }
    return true;
}
