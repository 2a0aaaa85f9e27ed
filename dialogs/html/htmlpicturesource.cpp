// THtmlPictureSource: pictures of an HTML page from local files, placeholders and the invalid-picture graphic.
#include "dialogs/html/htmlpicturesource.h"

#include "platform/graphics/imageformat.h"
#include "platform/graphics/picturedecoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPen>

namespace {

// Turns a picture source from a page into picture bytes with a class name and a pixel size.
// GetPicture() completes the source with the base path, then answers with a placeholder for a
// remote address, the file's content for a local one, or the invalid-picture graphic. Files in one
// of the four formats named here keep their bytes; an empty class name makes pictureFromFile()
// encode the decoded image as PNG instead. The drawn graphics go through the same PNG helper.
QString pictureClassOf(int imageFormat)
{
    switch (imageFormat) {
    case ImageFormat::Png:
        return QStringLiteral("TPNGObject");
    case ImageFormat::Jpeg:
        return QStringLiteral("TJPEGImage");
    case ImageFormat::Bmp:
        return QStringLiteral("TBitmap");
    case ImageFormat::Gif:
        return QStringLiteral("TGIFImage");
    default:
        return QString();
    }
}

// The buffer writes straight into the byte array, so no file is involved.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

THtmlPicture pngPicture(const QImage &image)
{
    return THtmlPicture { RichPicture { QStringLiteral("TPNGObject"), pngBytes(image) }, image.size() };
}

} // namespace

// Only a reference to the options is kept, so they must outlive this object, and later changes to
// them take effect.
THtmlPictureSource::THtmlPictureSource(const THtmlImportOptions &options)
    : m_options(options)
{
}

// A ":" anywhere marks the text as complete, which covers web addresses and drive letters alike.
// Otherwise the two parts are joined without a separator: "pics/" and "a.png" give "pics/a.png".
QString THtmlPictureSource::ResolveUrl(const QString &text) const
{
    return text.contains(QLatin1Char(':')) ? text : m_options.basePath + text;
}

bool THtmlPictureSource::isWebAddress(const QString &address)
{
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

std::optional<THtmlPicture> THtmlPictureSource::GetPicture(
    const QString &source, int width, int height, bool withPlaceholder) const
{
    if (source.isEmpty())
        return std::nullopt;
    const QString resolved = ResolveUrl(source);
    // Remote sources are settled first, so an http address never reaches the file system while
    // downloads are on.
    if (isRemote(resolved)) {
        if (withPlaceholder)
            return placeholder(width, height);
        return std::nullopt;
    }
    // A web address with downloads off is no local file either.
    if (m_options.localPictures && !isWebAddress(resolved)) {
        if (std::optional<THtmlPicture> picture = pictureFromFile(HtmlSourceToPath(resolved)))
            return picture;
    }
    if (withPlaceholder)
        return invalidPicture();
    return std::nullopt;
}

std::optional<THtmlPicture> THtmlPictureSource::pictureFromFile(const QString &path)
{
    // Devices and pipes are no picture files: reading one may never end.
    const QFileInfo info(path);
    QFile file(path);
    // The order matters: kind and size are checked before the file is opened, so a pipe is never
    // opened and an oversized file never loaded into memory.
    if (path.isEmpty() || !info.isFile() || info.size() > MaxPictureFileSize || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (!PictureDecoder::holdsItsPixels(bytes))
        return std::nullopt;
    const DecodedPicture decoded = PictureDecoder::decodeAny(bytes);
    if (!decoded.hasPicture())
        return std::nullopt;
    // The format comes from the bytes, not from the file extension, so a misnamed picture still
    // gets the class that fits its content.
    const QString className = pictureClassOf(ImageFormat::sniff(bytes));
    if (className.isEmpty())
        return pngPicture(decoded.image);
    return THtmlPicture { RichPicture { className, bytes }, decoded.image.size() };
}

THtmlPicture THtmlPictureSource::placeholder(int width, int height)
{
    // A width of 0 or less becomes 1 and one of 5000 becomes 1024. The size returned is that of
    // the bounded image, not the one asked for.
    QImage image(qBound(1, width, MaxPlaceholderSide), qBound(1, height, MaxPlaceholderSide), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (image.width() > 1 && image.height() > 1) {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // An outline one pixel wide covers one pixel more than the rectangle's width and height,
        // so a 100 by 50 image needs 99 and 49 to show all four sides.
        painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
    }
    return pngPicture(image);
}

THtmlPicture THtmlPictureSource::invalidPicture()
{
    // Drawn and encoded on the first call only; later calls return copies.
    static const THtmlPicture picture = [] {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::gray, 1));
        painter.drawRect(0, 0, 19, 19);
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(5, 5, 14, 14);
        painter.drawLine(14, 5, 5, 14);
        return pngPicture(image);
    }();
    return picture;
}

QString HtmlSourceToPath(const QString &url)
{
    // Escapes stand for bytes, not characters, so they are decoded before the UTF-8 is read:
    // "%C3%A9" is two bytes but one letter.
    QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(url.toUtf8()));
    if (path.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        path.remove(0, 7);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}
