// The file's copy: made by the kernel from file to file, mapped read-only.
#include "mappedfilecopy.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

// The reading gives pages back in steps of this many bytes (a multiple of the page size).
constexpr qint64 PagesGivenBackAtOnce = 1 << 20;

// The folder of the copies; empty when there is none on a disk.
QByteArray copiesFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    const QByteArray path = QFile::encodeName(folder);
    struct statfs system = {};
    if (statfs(path.constData(), &system) != 0)
        return {};
    // A folder held in memory would hold the whole file in memory once more.
    if (system.f_type == TMPFS_MAGIC || system.f_type == RAMFS_MAGIC)
        return {};
    return path;
}

// Copies length bytes from the start of one file to the start of the other, within the kernel; file systems that
// can share the blocks do so.
bool copyWithin(int from, int to, qint64 length)
{
    loff_t read = 0;
    loff_t written = 0;
    while (read < length) {
        const ssize_t copied = copy_file_range(from, &read, to, &written, size_t(length - read), 0);
        if (copied > 0)
            continue;
        if (copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL) && read == 0)
            break; // file systems that cannot copy between them: sent instead
        return false;
    }
    off_t sent = read;
    if (lseek(to, written, SEEK_SET) < 0)
        return false;
    while (sent < length) {
        if (sendfile(to, from, &sent, size_t(length - sent)) <= 0)
            return false;
    }
    return true;
}

} // namespace

std::unique_ptr<TMappedFileCopy> TMappedFileCopy::make(QFile &source, qint64 length)
{
    const QByteArray folder = copiesFolder();
    if (folder.isEmpty() || length <= 0 || source.handle() < 0)
        return nullptr;
    // Unnamed: the copy leaves no file behind, whatever way the program ends.
    const int descriptor = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return nullptr;
    void *mapped = MAP_FAILED;
    if (copyWithin(source.handle(), descriptor, length))
        mapped = mmap(nullptr, size_t(length), PROT_READ, MAP_SHARED, descriptor, 0);
    // The mapping holds the file.
    ::close(descriptor);
    if (mapped == MAP_FAILED)
        return nullptr;
    std::unique_ptr<TMappedFileCopy> copy(new TMappedFileCopy(static_cast<const char *>(mapped), length));
    copy->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return copy;
}

TMappedFileCopy::TMappedFileCopy(const char *mapped, qint64 size)
    : m_mapped(mapped)
    , m_size(size)
{
}

TMappedFileCopy::~TMappedFileCopy()
{
    if (m_kept)
        givePagesBackBefore(m_size);
    else
        munmap(const_cast<char *>(m_mapped), size_t(m_size));
}

QByteArray TMappedFileCopy::bytes(qint64 offset, qint64 length) const
{
    return QByteArray::fromRawData(m_mapped + offset, length);
}

qint64 TMappedFileCopy::readData(char *data, qint64 maxSize)
{
    const qint64 position = pos();
    const qint64 count = std::clamp<qint64>(m_size - position, 0, maxSize);
    std::memcpy(data, m_mapped + position, size_t(count));
    givePagesBackBefore(position + count - PagesGivenBackAtOnce);
    return count;
}

// Pages of a mapped file given back are read again when used.
void TMappedFileCopy::givePagesBackBefore(qint64 position)
{
    const qint64 end = position < m_size ? position / PagesGivenBackAtOnce * PagesGivenBackAtOnce : m_size;
    if (end <= m_givenBackUpTo)
        return;
    madvise(const_cast<char *>(m_mapped) + m_givenBackUpTo, size_t(end - m_givenBackUpTo), MADV_DONTNEED);
    m_givenBackUpTo = end;
}
