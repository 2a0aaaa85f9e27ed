// TExportBatch: the files of one export, each put in place whole as it is written, all synced to the disk once.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// A file is written beside its name and renamed into place once all its bytes are written, so a failed write (a
// full disk) leaves the file that was there as it was; where no file can be made beside it, an existing file is
// written over. No file is synced on its own: an export of thousands of files would wait for the disk thousands of
// times. finish() syncs them all at once.
class TExportBatch
{
public:
    // The message naming the file and why, when it could not be written.
    std::optional<QString> write(const QString &fileName, const QByteArray &bytes);
    // Every file written reaches the disk; the message naming a file that did not, and why.
    std::optional<QString> finish();

private:
    QStringList m_written;
};
