// The data file's stamp: size, time and a hash of its bytes.
#include "editor/window/filestamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

QString canonicalName(const QString &fileName)
{
    const QFileInfo file(fileName);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

QByteArray hashOf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

} // namespace

void TFileStamp::take(const QString &fileName)
{
    forget();
    const QFileInfo file(fileName);
    QByteArray hash = hashOf(fileName);
    if (hash.isEmpty())
        return;
    m_fileName = canonicalName(fileName);
    m_size = file.size();
    m_modified = file.lastModified();
    m_hash = std::move(hash);
}

void TFileStamp::forget()
{
    m_fileName.clear();
    m_size = -1;
    m_modified = {};
    m_hash.clear();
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
    return hashOf(fileName) != m_hash;
}
