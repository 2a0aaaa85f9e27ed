// The data file's stamp: size, time and checksums of its bytes.
#include "editor/window/filestamp.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <zlib.h>

#include <array>

namespace {

QString canonicalName(const QString &fileName)
{
    const QFileInfo file(fileName);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

// The file's CRC-32 and Adler-32 side by side: 64 bits that tell a changed file from a touched one, read at the speed
// of the disk (a cryptographic hash of a 100 MB file kept the window from showing for seconds; nobody forges a
// file here, it only tells whether another program wrote it).
QByteArray hashOf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    constexpr qint64 ChunkBytes = 1 << 20;
    QByteArray chunk(ChunkBytes, Qt::Uninitialized);
    uLong crc = crc32_z(0, nullptr, 0);
    uLong adler = adler32_z(0, nullptr, 0);
    for (;;) {
        const qint64 read = file.read(chunk.data(), ChunkBytes);
        if (read < 0)
            return {};
        if (read == 0)
            break;
        const auto *bytes = reinterpret_cast<const Bytef *>(chunk.constData());
        crc = crc32_z(crc, bytes, size_t(read));
        adler = adler32_z(adler, bytes, size_t(read));
    }
    std::array<quint32, 2> sums { qToBigEndian(quint32(crc)), qToBigEndian(quint32(adler)) };
    return QByteArray(reinterpret_cast<const char *>(sums.data()), int(sizeof(sums)));
}

// The checksums of the file, or nothing when its size or time moved away from the stamp's while it was read.
QByteArray checksumsUnchangedSince(const QString &fileName, qint64 size, const QDateTime &modified)
{
    QByteArray checksums = hashOf(fileName);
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
    return stamped.isEmpty() || hashOf(fileName) != stamped;
}
