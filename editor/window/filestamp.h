// TFileStamp: what a data file on disk looked like when the window last read or wrote it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <future>

// Size and time tell most changes at once; the checksums keep a file that was only touched from counting as changed.
// The checksums of a large file take a while, so they are read beside the window: the window shows at once, and the
// first question that needs them waits for them.
class TFileStamp
{
public:
    // Takes the stamp of the file as it is now; an unreadable file gives no stamp.
    void take(const QString &fileName);
    void forget();
    // The file of the stamp was changed or replaced by someone else since. False for any other file, for a file
    // that has gone (writing it loses nothing) and without a stamp.
    bool changedOnDisk(const QString &fileName) const;
    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
    qint64 m_size = -1;
    QDateTime m_modified;
    // Empty when the file changed while it was read: then any other size or time counts as a change.
    std::shared_future<QByteArray> m_checksums;
};
