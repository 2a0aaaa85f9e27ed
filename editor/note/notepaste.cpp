// Pasting into a note: clipboard pictures as JPEG pictures, everything else through the editor's own paste.
#include "editor/note/notepaste.h"

#include "dialogs/paste/pastekinds.h"
#include "editor/imports/htmlpaste.h"
#include "editor/window/editorsettings.h"
#include "platform/graphics/jpegcodec.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/rvfformat.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>

namespace {

// Decides, each time the editor is about to paste, whether the clipboard goes in as HTML, as a
// JPEG picture or by the editor's own paste. The editor's signal carries a flag by reference;
// clearing it tells the editor that the paste has been dealt with, and leaving it alone lets the
// editor go on. HTML is tried first and only with an importer set, then a picture if the settings
// ask for JPEG.
const QString JpegPictureClass = QStringLiteral("TJPEGImage");

} // namespace

TNotePaste::TNotePaste(RichViewEdit *editor, const TEditorSettings &settings, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_settings(settings)
{
    connect(editor, qOverload<bool &>(&RichViewEdit::paste), this, &TNotePaste::rvePaste);
}

std::optional<RichPicture> TNotePaste::jpegPicture(const QImage &image, int quality, bool progressive)
{
    // JPEG has no alpha: a picture with see-through parts is put on white first.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    // The temporary painter ends with this statement, so the drawing is finished before the
    // encoder reads the image.
    QPainter(&opaque).drawImage(0, 0, image);
    const std::optional<QByteArray> bytes = JpegCodec::encode(opaque, quality, progressive);
    if (!bytes)
        return std::nullopt;
    RichPicture picture;
    picture.className = JpegPictureClass;
    picture.bytes = *bytes;
    picture.vAlign = RichVAlign::Baseline;
    return picture;
}

// An RTF entry that is present but empty counts as absent. HTML together with an image is refused
// here, which leaves such a clipboard to pastePicture.
bool TNotePaste::takesHtml(const QMimeData &clipboard)
{
    const QString rtf = QString::fromLatin1(TPasteKinds::RtfMimeType);
    return clipboard.hasFormat(QString::fromLatin1(THtmlPaste::HtmlMimeType))
        && !clipboard.hasFormat(QString::fromLatin1(Rvf::MimeType)) && !clipboard.hasImage()
        && (!clipboard.hasFormat(rtf) || clipboard.data(rtf).isEmpty());
}

void TNotePaste::rvePaste(bool &doDefault)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // On a read-only note the flag is not touched, so nothing is inserted from here.
    if (!data || m_editor->isReadOnly())
        return;
    if (m_htmlImporter && takesHtml(*data)) {
        THtmlPaste::paste(*m_htmlImporter, *data, *m_editor);
        doDefault = false;
        return;
    }
    if (pastePicture(*data))
        doDefault = false;
}

bool TNotePaste::pastePicture(const QMimeData &data)
{
    if (!data.hasImage() || !m_settings.PasteImagesAsJPG)
        return false;
    const QImage image = qvariant_cast<QImage>(data.imageData());
    // The clipboard may announce an image and still deliver none that converts to a QImage.
    if (image.isNull())
        return false;
    const std::optional<RichPicture> picture
        = jpegPicture(image, m_settings.PasteImagesAsJPGQuality, m_settings.PasteImagesAsJPGProg);
    if (!picture)
        return false; // the editor's own paste takes it as it is
    m_editor->insertPicture(*picture);
    return true;
}
