// A file or folder marked by the file system's own flags for a while: append-only (it may only grow) or unchangeable
// (a folder that takes no new file). Unlike permissions, these flags bind root too.
#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

class FileFlag
{
public:
    enum Kind { AppendOnly = FS_APPEND_FL, Unchangeable = FS_IMMUTABLE_FL };

    FileFlag(const QString &path, Kind kind)
        : m_path(path)
        , m_kind(kind)
    {
        m_set = change(true);
    }
    ~FileFlag()
    {
        if (m_set)
            change(false);
    }
    FileFlag(const FileFlag &) = delete;
    FileFlag &operator=(const FileFlag &) = delete;

    // False where the file system has no such flags or this process may not set them.
    bool isSet() const { return m_set; }

private:
    bool change(bool on) const
    {
        const int descriptor = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK);
        if (descriptor < 0)
            return false;
        int flags = 0;
        bool changed = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        if (changed) {
            flags = on ? flags | m_kind : flags & ~m_kind;
            changed = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(descriptor);
        return changed;
    }

    QString m_path;
    Kind m_kind;
    bool m_set = false;
};
