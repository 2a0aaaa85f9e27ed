// The file's copy: made by the kernel from file to file, mapped read-only.
#include "mappedfilecopy.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <vector>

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

// A copy kept mapped, and where the pages that bytes read from it left in memory start.
struct KeptCopy
{
    uintptr_t start;
    uintptr_t end;
    uintptr_t heldFrom;
};

// The copies kept mapped, whose bytes may give their pages back.
struct KeptCopies
{
    QMutex mutex;
    std::vector<KeptCopy> mappings;
};

KeptCopies &keptCopies()
{
    static KeptCopies copies;
    return copies;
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

void TMappedFileCopy::keepMapped()
{
    m_kept = true;
    KeptCopies &copies = keptCopies();
    QMutexLocker lock(&copies.mutex);
    const auto start = reinterpret_cast<uintptr_t>(m_mapped);
    copies.mappings.push_back({ start, start + uintptr_t(m_size), start });
}

// Only the pages of a mapped file may be given back so: anywhere else the memory would read as zeros. A walk reads
// the notes in the order of the file, and reading a page brings its neighbours back too, so the pages go in steps
// behind the bytes read last, as they do behind a reading of the whole copy.
void TMappedFileCopy::givePagesBack(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    const auto begin = reinterpret_cast<uintptr_t>(bytes.data());
    const uintptr_t end = begin + uintptr_t(bytes.size());
    KeptCopies &copies = keptCopies();
    QMutexLocker lock(&copies.mutex);
    for (KeptCopy &copy : copies.mappings) {
        if (begin < copy.start || end > copy.end)
            continue;
        const uintptr_t step = uintptr_t(PagesGivenBackAtOnce);
        // Bytes before the held pages start a walk again: the pages held since start at them.
        if (begin < copy.heldFrom)
            copy.heldFrom = copy.start + (begin - copy.start) / step * step;
        const uintptr_t behind = copy.start + (begin - copy.start) / step * step;
        if (behind >= copy.heldFrom + step) {
            madvise(reinterpret_cast<void *>(copy.heldFrom), size_t(behind - copy.heldFrom), MADV_DONTNEED);
            copy.heldFrom = behind;
        }
        return;
    }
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
