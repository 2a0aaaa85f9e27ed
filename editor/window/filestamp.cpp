// The data file's stamp: size, time and checksums of its bytes.
#include "editor/window/filestamp.h"

#include "platform/io/filechecksum.h"

#include <QFileInfo>

namespace {

QString canonicalName(const QString &fileName)
{
    const QFileInfo file(fileName);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

// The checksums of the file, or nothing when its size or time moved away from the stamp's while it was read. A file
// this program has just written is not read back: its writer made them as it wrote the bytes.
QByteArray checksumsUnchangedSince(const QString &fileName, qint64 size, const QDateTime &modified)
{
    if (QByteArray written = TFileChecksum::written(fileName, size, modified); !written.isEmpty())
        return written;
    QByteArray checksums = TFileChecksum::ofFile(fileName);
    const QFileInfo after(fileName);
    if (after.size() != size || after.lastModified() != modified)
        return {};
    return checksums;
}

} // namespace

void TFileStamp::take(const QString &fileName)
{
    forget();
    const QFileInfo file(fileName);
    if (!file.isFile() || !file.isReadable())
        return;
    m_fileName = canonicalName(fileName);
    m_size = file.size();
    m_modified = file.lastModified();
}

void TFileStamp::readChecksums()
{
    if (m_fileName.isEmpty() || m_checksums.valid())
        return;
    m_checksums = std::async(std::launch::async, checksumsUnchangedSince, m_fileName, m_size, m_modified).share();
}

void TFileStamp::forget()
{
    if (m_checksums.valid())
        m_checksums.wait();
    m_fileName.clear();
    m_size = -1;
    m_modified = {};
    m_checksums = {};
}

bool TFileStamp::changedOnDisk(const QString &fileName) const
{
    if (m_fileName.isEmpty() || canonicalName(fileName) != m_fileName)
        return false;
    const QFileInfo file(fileName);
    if (!file.exists())
        return false;
    if (file.size() == m_size && file.lastModified() == m_modified)
        return false;
    const QByteArray stamped
        = m_checksums.valid() ? m_checksums.get() : checksumsUnchangedSince(m_fileName, m_size, m_modified);
    return stamped.isEmpty() || TFileChecksum::ofFile(fileName) != stamped;
}
