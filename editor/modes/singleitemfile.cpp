// Reading and writing the single-item files of the window modes.
#include "editor/modes/singleitemfile.h"

#include "document/outlineitem.h"
#include "editor/modes/editormode.h"
#include "editor/note/notecontent.h"
#include "editor/pages/imageitem.h"
#include "editor/paint/paintingpage.h"
#include "pagecontent/drawing/blockdocument.h"
#include "platform/graphics/bmpwriter.h"
#include "platform/graphics/imageformat.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/rvfreader.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

namespace Texts {
const QString NotOurNote = QStringLiteral("This file is not a note in a form Quillbox Pro reads.");
const QString NotRtf = QStringLiteral("This file is not Rich Text Format that Quillbox Pro reads (%1).");
const QString NotDrawing = QStringLiteral("This file is not a drawing that Quillbox Pro reads (%1).");
const QString NotPicture = QStringLiteral("This file is not a Windows Bitmap picture that Quillbox Pro reads (%1).");
const QString NoMode = QStringLiteral("Quillbox Pro does not open files of this kind.");
const QString CannotRead = QStringLiteral("Unable to read this file: %1");
const QString CannotWrite = QStringLiteral("Unable to save this file: %1");
const QString NoteUnreadable = QStringLiteral("The note cannot be saved in this form: its content is not a note in a "
                                              "form Quillbox Pro reads.");
const QString PaintingUnreadable = QStringLiteral("The painting cannot be saved as a Windows Bitmap picture.");
const QString OtherKind = QStringLiteral("This item cannot be saved as a file of this kind.");
} // namespace Texts

// A bitmap is written with 24 bits per pixel, or with 32 when the picture has an alpha channel to
// keep.
constexpr int OpaqueBmpBits = 24;
constexpr int AlphaBmpBits = 32;

QString extensionOf(const QString &fileName)
{
    return QFileInfo(fileName).suffix().toLower();
}

// The message is set only on failure. An empty file that opens is a success with no bytes, and
// each reader decides what that means for its kind.
std::optional<QByteArray> fileBytes(const QString &fileName, QString &message)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        message = Texts::CannotRead.arg(file.errorString());
        return std::nullopt;
    }
    return file.readAll();
}

// A failed read is one without an item, so callers test the item and then show the message.
TSingleItemRead failed(QString message)
{
    return { std::nullopt, std::move(message) };
}

// The item keeps the file's bytes exactly as they were read; parsing serves only to prove that
// they can be read, and the parsed document is thrown away.
TSingleItemRead readNote(const QString &extension, QByteArray bytes)
{
    TSingleItemContent item { TEditorMode::SingleNote, std::move(bytes), ContentFormat::RichText, {} };
    if (extension == QLatin1String("rtf")) {
        RichDocument document;
        QString error;
        if (!document.loadRtf(item.content, &error))
            return failed(Texts::NotRtf.arg(error));
        item.contentFormat = ContentFormat::Rtf;
    } else if (!item.content.isEmpty() && !RvfReader::read(item.content).content) {
        return failed(Texts::NotOurNote);
    }
    return { std::move(item), {} };
}

// The record keeps the binary form whichever form the file has, so a drawing saves the same way from any file.
TSingleItemRead readDrawing(const QString &extension, const QByteArray &bytes)
{
    drawing::BlockDocument document;
    // Only "qbs" is held to the binary form; any other extension goes to the loader that takes
    // either form.
    const StreamStatus status
        = extension == QLatin1String("qbs") ? document.loadFromStream(bytes) : document.loadFromStreamAny(bytes);
    if (!status)
        return failed(Texts::NotDrawing.arg(status.errorMessage()));
    return { TSingleItemContent { TEditorMode::Drawing, document.writeDocumentStream(), 0, {} }, {} };
}

// The bitmap is decoded and encoded again into the form a painting item stores, together with a
// preview made from the same picture.
TSingleItemRead readPainting(const QByteArray &bytes)
{
    const DecodedPicture decoded = ImageItem::DecodeImageStream(ImageFormat::Bmp, bytes);
    if (!decoded.hasPicture())
        return failed(Texts::NotPicture.arg(decoded.error.isEmpty() ? QStringLiteral("no picture") : decoded.error));
    TSingleItemContent item { TEditorMode::Painting, TPaintingPage::paintingBytes(decoded.image), 0,
        TPaintingPage::previewBytes(decoded.image) };
    // Empty content here means the decoded picture could not be encoded, so the file is refused
    // rather than opened as a blank painting.
    if (item.content.isEmpty())
        return failed(Texts::NotPicture.arg(QStringLiteral("too large")));
    return { std::move(item), {} };
}

// Goes the opposite way to TPaintingPage::paintingBytes: from the PNG stored in the item to the
// bytes of a bitmap file. An item without a picture gives nothing, which write reports as a
// painting that cannot be saved.
std::optional<QByteArray> paintingBytes(const TOutlineItem &item)
{
    if (item.ContentStream.isEmpty())
        return std::nullopt;
    const DecodedPicture decoded = ImageItem::DecodeImageStream(ImageFormat::Png, item.ContentStream);
    if (!decoded.hasPicture())
        return std::nullopt;
    return BmpWriter::write(decoded.image, decoded.image.hasAlphaChannel() ? AlphaBmpBits : OpaqueBmpBits);
}

// Always gives bytes: an item with no content yet is saved as a blank drawing document, so the
// file can be read back.
std::optional<QByteArray> drawingBytes(const TOutlineItem &item)
{
    if (item.ContentStream.isEmpty())
        return drawing::BlockDocument().writeDocumentStream();
    return item.ContentStream;
}

// QSaveFile writes to a temporary file and replaces the target only in commit. If opening, writing
// or committing fails, the chain stops there, the old file stays as it was and errorString tells
// why.
std::optional<QString> writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    return Texts::CannotWrite.arg(file.errorString());
}

} // namespace

namespace SingleItemFile {

TSingleItemRead read(const QString &fileName)
{
    const std::optional<int> mode = TEditorMode::ofFile(fileName);
    // A data file has a mode but holds a whole outline, so it is refused here just like an unknown
    // extension.
    if (!mode || *mode == TEditorMode::DataFile)
        return failed(Texts::NoMode);
    QString message;
    const std::optional<QByteArray> bytes = fileBytes(fileName, message);
    if (!bytes)
        return failed(message);
    const QString extension = extensionOf(fileName);
    switch (*mode) {
    case TEditorMode::SingleNote:
        return readNote(extension, *bytes);
    case TEditorMode::Drawing:
        return readDrawing(extension, *bytes);
    // Only Painting can arrive here, since ofFile returns nothing beyond the four modes and
    // DataFile was turned away above.
    default:
        return readPainting(*bytes);
    }
}

TSingleItemRead readNoteTemplate(const QString &fileName)
{
    QString message;
    const std::optional<QByteArray> bytes = fileBytes(fileName, message);
    if (!bytes)
        return failed(message);
    // The extension is fixed, whatever the file is called, so a template is always checked as RVF:
    // one named ".rtf" that holds RTF isn't read as RTF.
    return readNote(QStringLiteral("qbp"), *bytes);
}

std::optional<QByteArray> noteBytes(const TOutlineItem &item, bool rtf)
{
    const int32_t wanted = rtf ? ContentFormat::Rtf : ContentFormat::RichText;
    // Content already in the wanted form is returned byte for byte without being parsed. Empty
    // content takes the longer way, so that the file gets a proper empty document.
    if (item.ContentFormat == wanted && !item.ContentStream.isEmpty())
        return item.ContentStream;
    RichDocument document;
    // The loaders fill the local document by reference; LoadNoteContent is given the stored format
    // to go with the content, and the document is then saved in the wanted form.
    const TNoteLoaders loaders { [&document](const QByteArray &rvf) { return document.loadRvf(rvf); },
        [&document](const QByteArray &rtfBytes) { return document.loadRtf(rtfBytes); } };
    // Content that was kept as it is never became a document, and saving now would write a note
    // without its text.
    if (LoadNoteContent(loaders, item.ContentFormat, item.ContentStream).keptAsIs)
        return std::nullopt;
    return rtf ? document.saveRtf() : document.saveRvf();
}

std::optional<QString> write(const QString &fileName, const TOutlineItem &item)
{
    const std::optional<int> mode = TEditorMode::ofFile(fileName);
    if (!mode || *mode == TEditorMode::DataFile)
        return Texts::NoMode;
    // The extension must suit the item: a note can go to ".qbp", ".rvf" or ".rtf", but not to
    // ".bmp".
    if (TEditorMode::of(*mode).kind != item.Kind)
        return Texts::OtherKind;
    std::optional<QByteArray> bytes;
    QString unreadable;
    if (mode == TEditorMode::SingleNote) {
        bytes = noteBytes(item, extensionOf(fileName) == QLatin1String("rtf"));
        unreadable = Texts::NoteUnreadable;
    } else if (mode == TEditorMode::Drawing) {
        // No failure text is needed here, because drawingBytes always returns a value.
        bytes = drawingBytes(item);
    } else {
        bytes = paintingBytes(item);
        unreadable = Texts::PaintingUnreadable;
    }
    // The file is opened only after the conversion has succeeded, so an item that cannot be
    // converted never touches an existing file.
    if (!bytes)
        return unreadable;
    return writeBytes(fileName, *bytes);
}

} // namespace SingleItemFile
