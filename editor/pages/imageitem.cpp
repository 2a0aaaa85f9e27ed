// Image items: format codes of picture files, decoding by code, previews and icons.
#include "editor/pages/imageitem.h"

#include "editor/pages/fitthumbnail.h"
#include "platform/graphics/bmpwriter.h"
#include "platform/graphics/icowriter.h"
#include "platform/graphics/imageformat.h"
#include "platform/graphics/picturedecoder.h"

#include <QFileInfo>
#include <QPainter>

namespace {

// Links picture file extensions to format codes and turns stored picture bytes into small previews
// and icons. One table serves both the lookup by file name and the dialog filter, so a new row
// reaches both. For the streams, the bytes are decoded by their code, shrunk to the box and handed
// to a BMP or ICO writer. Failure along that path ends in an empty byte array rather than an
// error.
struct ExtensionCode
{
    const char *extension;
    int32_t code;
};

// The row order is also the order of the entries in the dialog filter. Several extensions may
// share one code.
constexpr ExtensionCode ExtensionCodes[] = {
    { "bmp", ImageFormat::Bmp },
    { "jpg", ImageFormat::Jpeg },
    { "jpe", ImageFormat::Jpeg },
    { "jpeg", ImageFormat::Jpeg },
    { "png", ImageFormat::Png },
    { "gif", ImageFormat::Gif },
    { "pcx", ImageFormat::Pcx },
    { "tif", ImageFormat::Tiff },
    { "dcx", ImageFormat::Dcx },
    { "tga", ImageFormat::Tga },
    { "emf", ImageFormat::Emf },
    { "wmf", ImageFormat::Wmf },
    { "psd", ImageFormat::Psd },
    { "psp", ImageFormat::Psp },
};

constexpr QRgb IconBackground = 0xFFFF00FF; // magenta
constexpr int PreviewBitsPerPixel = 32;

// A picture is made only from codes with a format and bytes that decode.
QImage decodedThumbnail(int32_t imageFormat, const QByteArray &bytes, int box)
{
    if (imageFormat <= 0 || bytes.isEmpty())
        return {};
    const DecodedPicture picture = ImageItem::DecodeImageStream(imageFormat, bytes);
    return picture.hasPicture() ? FitThumbnail(picture.image, box) : QImage();
}

} // namespace

namespace ImageItem {

int32_t formatOfFileName(const QString &fileName)
{
    // The suffix is what follows the last dot, so "a.b.PNG" is looked up as "png".
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const ExtensionCode &known : ExtensionCodes) {
        if (extension == QLatin1String(known.extension))
            return known.code;
    }
    return ImageFormat::None;
}

QString pictureFilter()
{
    QStringList patterns;
    QStringList entries;
    for (const ExtensionCode &known : ExtensionCodes) {
        const QString pattern = QStringLiteral("*.") + QLatin1String(known.extension);
        patterns.push_back(pattern);
        // The row "bmp" gives "BMP files (*.bmp)|*.bmp", the pattern filling both places marked
        // %2.
        entries.push_back(
            QStringLiteral("%1 files (%2)|%2").arg(QString::fromLatin1(known.extension).toUpper(), pattern));
    }
    const QString all = patterns.join(QLatin1Char(';'));
    return QStringLiteral("All Known Images (%1)|%1|").arg(all) + entries.join(QLatin1Char('|'));
}

DecodedPicture DecodeImageStream(int32_t imageFormat, const QByteArray &bytes)
{
    return PictureDecoder::decodeByFormat(imageFormat, bytes);
}

QByteArray MakePreviewStream(int32_t imageFormat, const QByteArray &bytes)
{
    if (imageFormat <= 0 || bytes.isEmpty())
        return {};
    // A failed decode needs no check here, since a null picture becomes an empty stream in the
    // call.
    return PreviewStreamOf(DecodeImageStream(imageFormat, bytes).image);
}

QByteArray PreviewStreamOf(const QImage &picture)
{
    if (picture.isNull())
        return {};
    return BmpWriter::write(FitThumbnail(picture, ThumbnailBox::Preview), PreviewBitsPerPixel).value_or(QByteArray());
}

QByteArray MakeIconStream(int32_t imageFormat, const QByteArray &bytes)
{
    const QImage thumbnail = decodedThumbnail(imageFormat, bytes, ThumbnailBox::Icon);
    if (thumbnail.isNull())
        return {};
    QImage icon(ThumbnailBox::Icon, ThumbnailBox::Icon, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before drawing. A 32 x 16 picture
    // shrinks to 16 x 8 and leaves the lower eight rows in this colour.
    icon.fill(IconBackground);
    {
        // The block ends the painter before the icon is passed to the writer.
        QPainter painter(&icon);
        painter.drawImage(0, 0, thumbnail);
    }
    return IcoWriter::write({ icon }).value_or(QByteArray());
}

} // namespace ImageItem
