// THtmlPictureCache: the folder of downloaded pictures, fresh for a while, put in place of their placeholders.
#pragma once

#include "platform/richtext/richcontent.h"

#include <QString>
#include <QStringList>

// A cached picture's name starts with a digest of its whole address, so that two pictures of one file name on
// different paths never take each other's place; the rest is the address's own file name, whose extension says
// whether it is a picture at all. A cached file is fresh for 0.1 day after its file date.
class THtmlPictureCache
{
public:
    static constexpr qint64 FreshSeconds = 8640;

    explicit THtmlPictureCache(QString folder);

    const QString &folder() const { return m_folder; }
    // The name a download of the address is saved under in the cache; empty when the address has no file name.
    static QString DownloadFileName(const QString &address);
    // The cache's file name of an address; empty when the address names no picture file.
    static QString CacheFileName(const QString &address);
    QString pathOf(const QString &address) const;

    // The entries ("*" and an address) that must be downloaded, from the last entry to the first and each once:
    // pictures not in the cache, and stale ones whose old file could be deleted. Entries that name no picture
    // file are left out.
    QStringList downloadsFor(const QStringList &pictureList) const;
    // Puts every cached picture in place of its placeholder (in tables too); the item keeps its display size,
    // alignment and tag, and its file name becomes the address. Pictures that do not read keep their placeholder.
    void replacePlaceholders(RichContentItems &items) const;

private:
    QString m_folder;
};
