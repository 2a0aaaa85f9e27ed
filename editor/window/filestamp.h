// TFileStamp: what a data file on disk looked like when the window last read or wrote it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <future>

// Size and time tell most changes at once; the checksums keep a file that was only touched from counting as changed.
// The checksums of a large file take a while, so they are read beside the window once it has shown the file, and the
// first question that needs them waits for them.
class TFileStamp
{
public:
    // Takes the size and time of the file as it is now; an unreadable file gives no stamp.
    void take(const QString &fileName);
    // Starts reading the checksums of the stamped file beside the caller, unless they are being read; a file whose
    // size or time changed since the stamp gives none.
    void readChecksums();
    void forget();
    // The file of the stamp was changed or replaced by someone else since. False for any other file, for a file
    // that has gone (writing it loses nothing) and without a stamp.
    bool changedOnDisk(const QString &fileName) const;
    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
    qint64 m_size = -1;
    QDateTime m_modified;
    // Empty when the file changed before it was read: then any other size or time counts as a change.
    std::shared_future<QByteArray> m_checksums;
};
