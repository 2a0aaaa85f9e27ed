// RecentFileRows: the rows of the recent-files panel made from the controller's recent-files list.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

struct TRecentFileRow
{
    bool current = false; // the window's own file
    int index = 0; // the entry's place in the recent-files list
    qint64 size = 0;
    QDateTime created, modified, accessed; // all three the file's last-write time
    QString fileName;
};

// Entries holding "\\" (network paths) and entries that are not on disk are left out; the window's own file
// (compared without regard to case) is marked current.
std::vector<TRecentFileRow> RecentFileRows(const QStringList &recentFiles, const QString &openFileName);
