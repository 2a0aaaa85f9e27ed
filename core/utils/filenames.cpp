// File-name routines: data files, picture files, names taken from URLs, file sizes.
#include "core/utils/filenames.h"

#include <QFileInfo>

namespace {

// Judges names by their text alone, except for FileSizeOf, which asks the file system. The
// data-file and picture tests first cut a path or URL down to its last part and then compare the
// lower-cased extension, dot included. A dot in a folder name therefore does not count:
// a.qbx/notes has no extension.
QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot).toLower();
}

} // namespace

bool IsDataFileName(const QString &fileName)
{
    return extensionOf(UrlFileName(fileName)) == QStringLiteral(".qbx");
}

QString UrlFileName(const QString &url)
{
    // With no separator in the text, last stays -1 and mid(0) returns all of it.
    qsizetype last = -1;
    for (const QChar separator : { QChar(u'/'), QChar(u'\\'), QChar(u':') })
        last = qMax(last, url.lastIndexOf(separator));
    return url.mid(last + 1);
}

QString RemoveInvalidFileNameChars(const QString &text)
{
    static const QString invalid = QStringLiteral("/|\\<>?*:\"");
    QString result;
    for (const QChar character : text) {
        if (!invalid.contains(character))
            result += character;
    }
    return result;
}

QString SafeFileNameFromUrl(const QString &url)
{
    // The cut comes after the invalid characters are gone, so they do not count towards the 200.
    return RemoveInvalidFileNameChars(UrlFileName(url)).left(200);
}

bool IsImageFileName(const QString &fileNameOrUrl)
{
    static const QStringList pictureExtensions
        = { QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".jpe"), QStringLiteral(".jpeg"),
              QStringLiteral(".png"), QStringLiteral(".gif"), QStringLiteral(".pcx"), QStringLiteral(".tif"),
              QStringLiteral(".emf"), QStringLiteral(".wmf"), QStringLiteral(".ico") };
    return pictureExtensions.contains(extensionOf(SafeFileNameFromUrl(fileNameOrUrl)));
}

qint64 FileSizeOf(const QString &fileName)
{
    const QFileInfo info(fileName);
    // A folder gives 0 as well, since isFile() is false for it.
    return info.isFile() ? info.size() : 0;
}
