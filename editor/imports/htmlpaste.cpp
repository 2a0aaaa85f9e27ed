// THtmlPaste: the clipboard's HTML pasted into a note through the window's HTML importer.
#include "editor/imports/htmlpaste.h"

#include "dialogs/html/clipboardhtml.h"
#include "dialogs/html/rvhtmlimporter.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/rvfwriter.h"

#include <QMimeData>
#include <QStringDecoder>

// Takes HTML from the clipboard to the note in three steps: clipboardBlock decodes the data and
// wraps it with its source address, the importer converts that block, and the resulting fragment
// is inserted as RVF. Both the HTML and the address pass through decodedText, since either may
// arrive as UTF-16 or UTF-8.
QString THtmlPaste::decodedText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16)(bytes);
    if (bytes.size() >= 2 && bytes.size() % 2 == 0 && bytes[1] == '\0')
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes);
    return QString::fromUtf8(bytes);
}

std::optional<QByteArray> THtmlPaste::clipboardBlock(const QMimeData &clipboard)
{
    const QString html = QString::fromLatin1(HtmlMimeType);
    if (!clipboard.hasFormat(html))
        return std::nullopt;
    // The source holds the address on its first line.
    const QString source
        = decodedText(clipboard.data(QString::fromLatin1(SourceMimeType))).section(QLatin1Char('\n'), 0, 0);
    return TClipboardHtml::wrap(decodedText(clipboard.data(html)).toUtf8(), source.trimmed());
}

bool THtmlPaste::paste(TRvHtmlImporter &importer, const QMimeData &clipboard, RichViewEdit &editor)
{
    const std::optional<QByteArray> block = clipboardBlock(clipboard);
    // A read-only editor is turned away before the importer runs, so no pictures are fetched for a
    // paste that cannot happen.
    if (!block || editor.isReadOnly())
        return false;
    if (importer.ImportClipboardHtml(*block) != THtmlPasteResult::Pasted)
        return false;
    const RichContent fragment = importer.importedContent();
    // A conversion can succeed and still yield no items; that counts as nothing pasted.
    if (fragment.items.empty())
        return false;
    return editor.insertRvf(RvfWriter::write(fragment));
}
