// TExportBatch: files written without a sync each, then one sync of the disks they are on.
#include "document/exportbatch.h"

#include "document/exportfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file descriptor closed when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_descriptor; }
    bool isOpen() const { return m_descriptor >= 0; }
    // The error of closing it, 0 for none.
    int close()
    {
        const int closed = ::close(m_descriptor);
        m_descriptor = -1;
        return closed == 0 ? 0 : errno;
    }

private:
    int m_descriptor;
};

// The error of writing every byte, 0 for none. A disk that fills up takes the first part of a write; the next
// part tells why.
int writeAll(int descriptor, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        data += written;
        left -= written;
    }
    return 0;
}

// A new file beside fileName, with the permissions the file has when it exists, else those of a new file.
int openBeside(const QString &fileName, QByteArray &tempName)
{
    const QByteArray target = QFile::encodeName(fileName);
    struct stat existing = {};
    const bool exists = ::stat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    for (;;) {
        tempName = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
        const int descriptor = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor >= 0 && exists)
            ::fchmod(descriptor, existing.st_mode & 07777);
        return descriptor;
    }
}

std::optional<QString> failure(const QString &fileName, int error)
{
    return ExportFile::CannotWriteMessage(fileName, reasonOf(error));
}

// Written over in place: the folder takes no new file, but the file may be changed.
std::optional<QString> writeOver(const QString &fileName, const QByteArray &bytes, int besideError)
{
    Descriptor file(::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (!file.isOpen())
        return failure(fileName, besideError);
    if (const int error = writeAll(file.get(), bytes))
        return failure(fileName, error);
    if (const int error = file.close())
        return failure(fileName, error);
    return std::nullopt;
}

// The error of syncing the file, 0 for none.
int syncError(const QString &fileName)
{
    Descriptor file(::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC));
    if (!file.isOpen())
        return errno;
    return ::fdatasync(file.get()) == 0 ? 0 : errno;
}

} // namespace

std::optional<QString> TExportBatch::write(const QString &fileName, const QByteArray &bytes)
{
    QByteArray tempName;
    Descriptor file(openBeside(fileName, tempName));
    if (!file.isOpen()) {
        const int besideError = errno;
        return QFileInfo::exists(fileName) ? writeOver(fileName, bytes, besideError) : failure(fileName, besideError);
    }
    int error = writeAll(file.get(), bytes);
    if (const int closeError = file.close(); !error)
        error = closeError;
    if (!error && ::rename(tempName.constData(), QFile::encodeName(fileName).constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(tempName.constData());
        return failure(fileName, error);
    }
    m_written << fileName;
    return std::nullopt;
}

std::optional<QString> TExportBatch::finish()
{
    // One sync for each disk the files are on.
    std::set<dev_t> synced;
    std::optional<QString> failed;
    for (const QString &fileName : std::as_const(m_written)) {
        const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
        struct stat folderStatus = {};
        if (::stat(folder.constData(), &folderStatus) != 0 || !synced.insert(folderStatus.st_dev).second)
            continue;
        Descriptor handle(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (handle.isOpen() && ::syncfs(handle.get()) != 0 && !failed)
            failed = failure(QFileInfo(fileName).absolutePath(), errno);
    }
    // A disk that failed is asked file by file which one did not reach it.
    if (failed) {
        for (const QString &fileName : std::as_const(m_written)) {
            if (const int error = syncError(fileName))
                return failure(fileName, error);
        }
    }
    m_written.clear();
    return failed;
}
