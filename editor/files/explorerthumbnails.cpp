// The files explorer's thumbnails.
#include "editor/files/explorerthumbnails.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace {

// Decodes pictures on pool threads and keeps the results on the object's own thread. A first
// request for a file and size returns a null icon and starts the work; the result comes back by a
// queued call, is stored, and ready() tells the views to ask again. Pool threads never touch
// m_pictures or m_pending, so these need no lock.
QString keyOf(const QString &fileName, int size)
{
    return QString::number(size) + QLatin1Char(':') + fileName;
}

QImage decodeScaled(const QString &fileName, int size)
{
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Qt's limit on a reader is the process's own, so it is not lowered here: a picture that its reader cannot
    // scale while reading is left out when reading it whole would take too much.
    const bool scales = reader.supportsOption(QImageIOHandler::ScaledSize);
    // At four bytes a pixel, 4096 x 4096 is exactly 64 MB and still passes. The 64-bit product
    // keeps large sizes from overflowing.
    if (full.isValid() && !scales
        && qint64(full.width()) * full.height() * 4 > qint64(TExplorerThumbnails::AllocationLimitMB) * 1024 * 1024)
        return {};
    // Pictures are only made smaller: 4000 x 2000 at size 128 becomes 128 x 64.
    if (full.isValid() && (full.width() > size || full.height() > size))
        reader.setScaledSize(full.scaled(size, size, Qt::KeepAspectRatio));
    QImage image = reader.read();
    // Catches a picture whose size was unknown before reading or that was not scaled while being
    // read.
    if (!image.isNull() && (image.width() > size || image.height() > size))
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

TExplorerThumbnails::TExplorerThumbnails(QObject *parent)
    : QObject(parent)
{
    m_pool.setMaxThreadCount(2);
}

TExplorerThumbnails::~TExplorerThumbnails()
{
    // Queued decodings are dropped, but running ones still use this object and must end before it
    // goes.
    m_pool.clear();
    m_pool.waitForDone();
}

bool TExplorerThumbnails::IsPictureFile(const QString &fileName)
{
    static const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    return formats.contains(QFileInfo(fileName).suffix().toLower().toLatin1());
}

QIcon TExplorerThumbnails::thumbnail(const QString &fileName, int size)
{
    const QString key = keyOf(fileName, size);
    if (const auto found = m_pictures.constFind(key); found != m_pictures.constEnd())
        return *found;
    // Without the pending test, each repaint would start the same decoding again.
    if (!IsPictureFile(fileName) || m_pending.contains(key))
        return {};
    m_pending.insert(key);
    m_pool.start([this, key, fileName, size] {
        const QImage image = decodeScaled(fileName, size);
        QMetaObject::invokeMethod(
            this, [this, key, fileName, image] { decoded(key, fileName, image); }, Qt::QueuedConnection);
    });
    return {};
}

void TExplorerThumbnails::decoded(const QString &key, const QString &fileName, const QImage &image)
{
    if (!m_pending.remove(key))
        return; // cleared meanwhile
    // A failed decoding is stored as a null icon, so the file is not tried again until clear().
    m_pictures.insert(key, image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    emit ready(fileName);
}

void TExplorerThumbnails::clear()
{
    m_pictures.clear();
    m_pending.clear();
}

void TExplorerThumbnails::waitForDone()
{
    m_pool.waitForDone();
}
