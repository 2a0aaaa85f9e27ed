// Building the recent-files rows.
#include "editor/window/recentfilerows.h"

#include <QFileInfo>

// Walks the recent-files list once and makes a row for each entry that passes, keeping the list's
// order.
std::vector<TRecentFileRow> RecentFileRows(const QStringList &recentFiles, const QString &openFileName)
{
    std::vector<TRecentFileRow> rows;
    for (int index = 0; index < recentFiles.size(); ++index) {
        const QString &fileName = recentFiles[index];
        const QFileInfo file(fileName);
        // The text test comes first, so exists() does not reach for a network path.
        if (fileName.contains(QStringLiteral("\\\\")) || !file.exists())
            continue;
        TRecentFileRow row;
        // Counts skipped entries too: when entry 0 is left out, the first row has index 1.
        row.index = index;
        row.fileName = fileName;
        row.size = file.size();
        row.created = row.modified = row.accessed = file.lastModified();
        row.current = fileName.toLower() == openFileName.toLower();
        rows.push_back(row);
    }
    return rows;
}
