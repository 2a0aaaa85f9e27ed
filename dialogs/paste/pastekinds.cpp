// TPasteKinds: the forms in which the clipboard's content can be pasted, and the encoded pictures they make.
#include "dialogs/paste/pastekinds.h"

#include "platform/graphics/jpegcodec.h"
#include "platform/richtext/rvfformat.h"

#include <QBuffer>
#include <QMimeData>
#include <QPainter>

namespace {

// Works out which kinds a clipboard can be pasted as and encodes its picture for the picture
// kinds. available walks KindEntries and asks offers about each entry, so the table decides both
// the texts and the order of the rows. encodePicture sends JPEG through JpegCodec and the other
// two formats through saved, and reports any failure as no value.
struct KindEntry
{
    int kind;
    const char *label;
    const char *type;
};

// The order here is the order of the rows, not that of the kind numbers: HTML is 7 but stands
// before plain text, 3. The texts are read as Latin-1.
const KindEntry KindEntries[] = {
    { pkNative, "Quillbox Note Content", "Mixed" },
    { pkRtf, "Rich Text Format (RTF)", "Mixed" },
    { pkHtml, "HTML Text", "Mixed" },
    { pkPlainText, "Plain Text", "Text" },
    { pkUnicodeText, "Unicode Text", "Text" },
    { pkBitmap, "Bitmap Image", "Image" },
    { pkJpeg, "JPG Image", "Image" },
    { pkPng, "PNG Image", "Image" },
};

bool offers(const QMimeData &clipboard, int kind, bool withHtml)
{
    switch (kind) {
    case pkNative:
        return clipboard.hasFormat(QString::fromLatin1(Rvf::MimeType));
    case pkRtf:
        return clipboard.hasFormat(QString::fromLatin1(TPasteKinds::RtfMimeType));
    case pkHtml:
        return withHtml && clipboard.hasFormat(QString::fromLatin1(TPasteKinds::HtmlMimeType));
    // Both text kinds rest on the same test, so they appear together or not at all.
    case pkPlainText:
    case pkUnicodeText:
        return clipboard.hasText();
    // The three picture kinds share this test, so one image gives three rows. A new kind that is
    // not a picture needs its own case.
    default:
        return clipboard.hasImage();
    }
}

// A quality of -1 asks Qt for the format's default. A failed save gives empty bytes, even if part
// was already written.
QByteArray saved(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, format, quality) ? bytes : QByteArray();
}

} // namespace

std::vector<TPasteKindRow> TPasteKinds::available(const QMimeData &clipboard, bool withHtml)
{
    std::vector<TPasteKindRow> rows;
    for (const KindEntry &entry : KindEntries) {
        if (offers(clipboard, entry.kind, withHtml))
            rows.push_back({ entry.kind, QString::fromLatin1(entry.label), QString::fromLatin1(entry.type) });
    }
    return rows;
}

const char *TPasteKinds::pictureClassOf(int kind)
{
    switch (kind) {
    case pkJpeg:
        return "TJPEGImage";
    case pkPng:
        return "TPNGObject";
    default:
        return "TBitmap";
    }
}

std::optional<QByteArray> TPasteKinds::encodePicture(const QImage &image, int kind, int quality, bool progressive)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    if (kind == pkJpeg) {
        // JPEG has no alpha: see-through parts go onto white.
        QImage opaque(image.size(), QImage::Format_RGB32);
        // A new QImage holds uninitialised memory, so it must be filled before drawing.
        opaque.fill(Qt::white);
        // The temporary painter is destroyed at the end of this statement, so drawing is finished
        // before the encoder reads the image.
        QPainter(&opaque).drawImage(0, 0, image);
        bytes = JpegCodec::encode(opaque, quality, progressive).value_or(QByteArray());
    } else if (kind == pkPng) {
        // Qt's PNG quality runs from 0 (most compressed) to 100; level 9 is its 0.
        bytes = saved(image, "PNG", (9 - PngCompression) * 10);
    } else if (kind == pkBitmap) {
        bytes = saved(image, "BMP");
    }
    // Reached with empty bytes after a failed encoding, and also for a kind that is not a picture.
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}
