// THtmlPaste: the clipboard's HTML pasted into a note through the window's HTML importer.
#pragma once

#include <QByteArray>
#include <optional>

class QMimeData;
class RichViewEdit;
class TRvHtmlImporter;

class THtmlPaste
{
public:
    static constexpr const char *HtmlMimeType = "text/html";
    // Where browsers name the page a piece was copied from.
    static constexpr const char *SourceMimeType = "text/x-moz-url-priv";

    // The clipboard's HTML in the header form, with the copied page's address; none without HTML.
    static std::optional<QByteArray> clipboardBlock(const QMimeData &clipboard);
    // Converts the HTML, fetches its web pictures, and inserts the copied fragment at the caret; false when
    // nothing was pasted (no HTML, a damaged header, or the picture download was closed).
    static bool paste(TRvHtmlImporter &importer, const QMimeData &clipboard, RichViewEdit &editor);

private:
    // Browsers write UTF-8, or UTF-16 with a byte-order mark (or with zero bytes between ASCII letters).
    static QString decodedText(const QByteArray &bytes);
};
