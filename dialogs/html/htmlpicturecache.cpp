// THtmlPictureCache: the folder of downloaded pictures, fresh for a while, put in place of their placeholders.
#include "dialogs/html/htmlpicturecache.h"

#include "core/utils/filenames.h"
#include "dialogs/html/htmlpicturesource.h"
#include "platform/clock/clock.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

// Maps a picture's web address to a file in one folder and uses that file in two steps. First
// downloadsFor() turns the placeholder entries of a page into the list still to be fetched,
// deleting stale files as it goes. Once files lie at the paths that pathOf() gives,
// replacePlaceholders() loads them into the content. Both steps know a placeholder by the "*"
// before its address and find its file through pathOf(), so the naming must stay the same between
// them.
THtmlPictureCache::THtmlPictureCache(QString folder)
    : m_folder(std::move(folder))
{
}

QString THtmlPictureCache::CacheFileName(const QString &address)
{
    return IsImageFileName(address) ? DownloadFileName(address) : QString();
}

QString THtmlPictureCache::DownloadFileName(const QString &address)
{
    const QString name = SafeFileNameFromUrl(address);
    if (name.isEmpty())
        return QString();
    // Sixteen hexadecimal digits are the first 8 bytes of the hash, which keeps the name short.
    const QByteArray digest = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QString::fromLatin1(digest) + QLatin1Char('_') + name;
}

QString THtmlPictureCache::pathOf(const QString &address) const
{
    const QString name = CacheFileName(address);
    return name.isEmpty() ? QString() : m_folder + QLatin1Char('/') + name;
}

QStringList THtmlPictureCache::downloadsFor(const QStringList &pictureList) const
{
    QStringList downloads;
    const QDateTime now = Clock::current().currentDateTime();
    // An entry listed twice is taken at its last place, since the walk runs backwards and later
    // hits are skipped.
    for (qsizetype index = pictureList.size() - 1; index >= 0; --index) {
        const QString &entry = pictureList[index];
        if (!entry.startsWith(QLatin1Char('*')) || downloads.contains(entry))
            continue;
        const QString path = pathOf(entry.mid(1));
        if (path.isEmpty())
            continue;
        const QFileInfo file(path);
        if (file.exists()) {
            // A file exactly 8640 seconds old is still fresh, one of 8641 is not. A file dated in
            // the future gives a negative age and counts as fresh.
            const bool fresh = file.lastModified().secsTo(now) <= FreshSeconds;
            // A stale file that cannot be deleted is used as it is.
            if (fresh || !QFile::remove(path))
                continue;
        }
        downloads.append(entry);
    }
    return downloads;
}

void THtmlPictureCache::replacePlaceholders(RichContentItems &items) const
{
    for (RichContentItem &item : items) {
        if (item.table) {
            for (RichContentCell &cell : item.table->cells)
                replacePlaceholders(cell.items);
            continue;
        }
        if (!item.object || (item.kind != RichItemKind::Picture && item.kind != RichItemKind::HotPicture))
            continue;
        const RichPicture &old = item.object->picture;
        if (!old.fileName.startsWith(QLatin1Char('*')))
            continue;
        const QString address = old.fileName.mid(1);
        const QString path = pathOf(address);
        if (path.isEmpty())
            continue;
        const std::optional<THtmlPicture> loaded = THtmlPictureSource::pictureFromFile(path);
        if (!loaded)
            continue;
        // The object is held by a shared pointer, so a copy is changed and other holders keep the
        // old one. The copy carries over everything not set below.
        auto object = std::make_shared<RichObject>(*item.object);
        // Drops the image decoded from the placeholder, which would no longer match the new bytes.
        object->decoded = QImage();
        object->picture.className = loaded->picture.className;
        object->picture.bytes = loaded->picture.bytes;
        object->picture.fileName = address;
        // This may free the object that "old" refers to, so "old" must not be used afterwards.
        item.object = object;
    }
}
