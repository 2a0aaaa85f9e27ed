// Picture files read into the pictures notes store.
#include "platform/richtext/richpicturefile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

namespace {

// The picture class stored for a picture file, by its extension; empty for pictures stored as PNG.
QString pictureClassOf(const QString &suffix)
{
    static const QHash<QString, QString> classes {
        { QStringLiteral("bmp"), QStringLiteral("TBitmap") },
        { QStringLiteral("jpg"), QStringLiteral("TJPEGImage") },
        { QStringLiteral("jpeg"), QStringLiteral("TJPEGImage") },
        { QStringLiteral("jpe"), QStringLiteral("TJPEGImage") },
        { QStringLiteral("png"), QStringLiteral("TPNGObject") },
        { QStringLiteral("gif"), QStringLiteral("TGIFImage") },
        { QStringLiteral("ico"), QStringLiteral("TIcon") },
    };
    return classes.value(suffix);
}

} // namespace

namespace RichPictureFile {

std::optional<RichPicture> read(const QString &fileName, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The loaders are chosen by the extension alone: a picture named ".rtf" is no picture.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (!QImageReader::supportedImageFormats().contains(suffix.toLatin1()))
        return std::nullopt;
    QImageReader reader(&buffer, suffix.toLatin1());
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    RichPicture picture;
    picture.className = pictureClassOf(suffix);
    picture.bytes = bytes;
    if (picture.className.isEmpty()) {
        // Kept as PNG, which every reader of notes decodes.
        picture.className = pictureClassOf(QStringLiteral("png"));
        picture.bytes.clear();
        QBuffer png(&picture.bytes);
        png.open(QIODevice::WriteOnly);
        image.save(&png, "PNG");
    }
    return picture;
}

} // namespace RichPictureFile
