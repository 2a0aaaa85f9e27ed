// Reads, re-reads and writes the per-user settings file.
#include "registryfile.h"

#include "platform/registry/registryjson.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <sys/stat.h>

namespace {

// The settings of a few hundred values take some tens of kilobytes; anything near this is not ours.
constexpr qint64 kLargestSettingsFile = 64 * 1024 * 1024;
// Two processes writing at once take turns; a lock left by a crashed process goes stale and is taken over.
constexpr int kLockWaitMilliseconds = 2000;
const QString kDefaultFolderName = QStringLiteral("quillbox");
const QString kDefaultFileName = QStringLiteral("registry.json");
const QString kSetAsideSuffix = QStringLiteral(".damaged-");
const QString kLockSuffix = QStringLiteral(".lock");

QString freeSetAsideName(const QString &fileName)
{
    const QString base = fileName + kSetAsideSuffix + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss");
    QString candidate = base;
    for (int counter = 2; QFileInfo::exists(candidate); ++counter)
        candidate = base + QLatin1Char('-') + QString::number(counter);
    return candidate;
}

} // namespace

RegistryFile::RegistryFile(QString fileName)
    : m_fileName(QFileInfo(fileName).absoluteFilePath())
    , m_root(std::make_unique<RegistryKey>())
{
}

std::shared_ptr<RegistryFile> RegistryFile::shared(const QString &fileName)
{
    static QHash<QString, std::weak_ptr<RegistryFile>> openFiles;
    const QString key = QFileInfo(fileName).absoluteFilePath();
    if (std::shared_ptr<RegistryFile> existing = openFiles.value(key).lock())
        return existing;
    auto file = std::make_shared<RegistryFile>(key);
    openFiles.insert(key, file);
    return file;
}

QString RegistryFile::defaultFileName()
{
    const QString configFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return configFolder + QLatin1Char('/') + kDefaultFolderName + QLatin1Char('/') + kDefaultFileName;
}

const RegistryKey &RegistryFile::root()
{
    refresh();
    return *m_root;
}

bool RegistryFile::change(const Change &change)
{
    refresh();
    if (!change(*m_root))
        return false;
    m_unsaved.push_back(change);
    return true;
}

std::optional<RegistryFile::DiskStamp> RegistryFile::stampOf(const QString &fileName)
{
    struct stat status;
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0)
        return std::nullopt;
    return DiskStamp { quint64(status.st_ino), qint64(status.st_size), qint64(status.st_mtim.tv_sec),
        qint64(status.st_mtim.tv_nsec) };
}

std::optional<RegistryFile::DiskStamp> RegistryFile::stampOfHandle(int handle)
{
    struct stat status;
    if (handle < 0 || ::fstat(handle, &status) != 0)
        return std::nullopt;
    return DiskStamp { quint64(status.st_ino), qint64(status.st_size), qint64(status.st_mtim.tv_sec),
        qint64(status.st_mtim.tv_nsec) };
}

void RegistryFile::refresh()
{
    if (m_loaded && stampOf(m_fileName) == m_stamp)
        return;
    std::optional<DiskStamp> stamp;
    m_root = readTree(&stamp);
    for (const Change &change : m_unsaved)
        change(*m_root);
    m_stamp = stamp;
    m_loaded = true;
}

std::unique_ptr<RegistryKey> RegistryFile::readTree(std::optional<DiskStamp> *stamp)
{
    QFile file(m_fileName);
    if (!file.exists())
        return std::make_unique<RegistryKey>();
    QString error;
    std::unique_ptr<RegistryKey> root;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
    } else if (file.size() > kLargestSettingsFile) {
        error = QStringLiteral("too large");
    } else {
        // The stamp of what is read, not of the name: a write by another process in between is seen next time.
        *stamp = stampOfHandle(file.handle());
        root = RegistryJson::read(file.readAll(), &error);
    }
    file.close();
    if (root)
        return root;
    setAside(error);
    // When it could not be moved, the same damaged file is not read again until it changes.
    *stamp = stampOf(m_fileName);
    return std::make_unique<RegistryKey>();
}

void RegistryFile::setAside(const QString &reason)
{
    const QString target = freeSetAsideName(m_fileName);
    if (QFile::rename(m_fileName, target)) {
        m_setAsideFileName = target;
        qWarning("The settings file %s could not be read (%s); it was moved to %s and start values are used.",
            qPrintable(m_fileName), qPrintable(reason), qPrintable(target));
    } else {
        qWarning("The settings file %s could not be read (%s) nor moved aside; start values are used.",
            qPrintable(m_fileName), qPrintable(reason));
    }
}

bool RegistryFile::save()
{
    if (m_unsaved.empty())
        return true;
    const QString folder = QFileInfo(m_fileName).absolutePath();
    if (!QDir().mkpath(folder)) {
        m_errorString = QStringLiteral("The folder %1 cannot be created.").arg(folder);
        qWarning("%s", qPrintable(m_errorString));
        return false;
    }
    QLockFile lock(m_fileName + kLockSuffix);
    if (!lock.tryLock(kLockWaitMilliseconds))
        qWarning("The settings file %s is locked by another process; writing anyway.", qPrintable(m_fileName));
    // What another process wrote since the last read stays, with this process's changes over it.
    refresh();
    if (!writeTree())
        return false;
    m_unsaved.clear();
    m_errorString.clear();
    return true;
}

bool RegistryFile::writeTree()
{
    QSaveFile file(m_fileName);
    const QByteArray bytes = RegistryJson::write(*m_root);
    bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    // The stamp of the new file as written, so that only a later write by someone else makes it read again.
    const std::optional<DiskStamp> stamp = written ? stampOfHandle(file.handle()) : std::nullopt;
    written = written && file.commit();
    if (!written) {
        m_errorString
            = QStringLiteral("The settings file %1 cannot be written: %2").arg(m_fileName, file.errorString());
        qWarning("%s", qPrintable(m_errorString));
        return false;
    }
    m_stamp = stamp;
    return true;
}
