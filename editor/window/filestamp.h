// TFileStamp: what a data file on disk looked like when the window last read or wrote it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Size and time tell most changes at once; the hash keeps a file that was only touched from counting as changed.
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
    QByteArray m_hash;
};
