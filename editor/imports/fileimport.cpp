// TFileImport: what a file becomes as a new outline item, by the import filter the user chose.
#include "editor/imports/fileimport.h"

#include "core/utils/itemkinds.h"
#include "dialogs/html/rvhtmlimporter.h"
#include "document/outlineitem.h"
#include "pagecontent/drawing/blockdocument.h"
#include "platform/io/cp1252.h"
#include "platform/io/cp437.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/rvfwriter.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>

namespace {

// Turns one file into the name, icon, format and content of a new outline item. The import
// filter's number steers everything: filterOfFile settles it from the chosen filter and the
// extension, and itemOf switches on it to load, check or convert the bytes. The text filters run
// through decodedText and plainTextNote, which also serve callers outside itemOf. Nothing here
// touches the outline; the caller inserts the result. The HTML branch borrows the caller's
// importer and changes its options for the length of one conversion.
constexpr qint64 MaxImportFileSize = 512LL * 1024 * 1024;
constexpr int DrawingIcon = 181;
constexpr int NoteIcon = 16;

QByteArray utf16Bytes(const QByteArray &bytes, bool *bigEndian)
{
    *bigEndian = bytes.startsWith("\xFE\xFF");
    // Without a mark the bytes come back whole and bigEndian stays false, so the caller reads them
    // as little-endian.
    if (*bigEndian || bytes.startsWith("\xFF\xFE"))
        return bytes.mid(2);
    return bytes;
}

QString decodedHtml(const QByteArray &bytes)
{
    // A byte-order mark or a meta charset names the encoding; else the page reads as text does.
    const std::optional<QStringConverter::Encoding> named = QStringConverter::encodingForHtml(bytes);
    // A page that names Latin-1 is not decoded as such: it falls through to the UTF-8 or CP-1252
    // reading, as does a charset name for which Qt has no encoding.
    if (named && *named != QStringConverter::Latin1)
        return QStringDecoder(*named)(bytes);
    return Cp1252::decodeUtf8OrCp1252(bytes);
}

} // namespace

QString TFileImport::filter()
{
    return QStringLiteral("RTF files (rtf)|*.rtf|Quillbox Note files (qbp)|*.qbp|Quillbox Drawing files (qbd)|*.qbd|"
                          "Text files - autodetect (txt)|*.txt|ANSI Text files (txt)|*.txt|"
                          "Unicode Text files (txt)|*.txt|OEM Text files (txt)|*.txt|"
                          "HTML files (htm,html)|*.htm;*.html|TreePad files (hjt)|*.hjt|KeyNote files (knt)|*.knt");
}

// The filter string itself is the table of extensions, so its order must match the numbers of
// TImportFilter.
int TFileImport::filterOfFile(const QString &fileName, int chosenFilter)
{
    const QStringList groups = filter().split(QLatin1Char('|'));
    const QString pattern = QStringLiteral("*.") + QFileInfo(fileName).suffix().toLower();
    const auto lists = [&groups, &pattern](int index) {
        // Names and patterns alternate after the split, so filter n has its pattern at 2n - 1:
        // HTML, 8, finds "*.htm;*.html" at 15. A choice of 0 gives -1 and lists nothing.
        const int at = 2 * index - 1;
        return at > 0 && at < groups.size() && groups[at].split(QLatin1Char(';')).contains(pattern);
    };
    if (lists(chosenFilter))
        return chosenFilter;
    // The lowest number wins: "a.txt" with the RTF filter chosen gives 4, autodetection, though 5
    // to 7 list *.txt too.
    for (int index = 1; index <= FilterCount; ++index) {
        if (lists(index))
            return index;
    }
    return chosenFilter;
}

bool TFileImport::looksLikeUtf16(const QByteArray &bytes)
{
    // UTF-16 text is made of two-byte units, so an odd length rules it out even after a mark.
    if (bytes.size() % 2 != 0)
        return false;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    // Without a mark, a zero byte among the 500 bytes after the first two decides: ASCII letters
    // in UTF-16 carry one each, while 8-bit text normally has none.
    return bytes.mid(2, 500).contains('\0');
}

QString TFileImport::decodedText(const QByteArray &bytes, int filterIndex)
{
    // The Unicode filter reads UTF-16 without looking at the bytes; only autodetection tests them.
    const bool unicode = filterIndex == ifUnicodeText || (filterIndex == ifTextAutodetect && looksLikeUtf16(bytes));
    if (unicode) {
        bool bigEndian = false;
        const QByteArray body = utf16Bytes(bytes, &bigEndian);
        return QStringDecoder(bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE)(body);
    }
    if (filterIndex == ifOemText)
        return Cp437::decode(bytes);
    QByteArray body = bytes;
    // The UTF-8 mark is cut off here so that it cannot end up as a character of the text.
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    return Cp1252::decodeUtf8OrCp1252(body);
}

QByteArray TFileImport::plainTextNote(const QString &text)
{
    RichDocument document;
    document.addPlainText(text);
    return document.saveRvf();
}

std::optional<TImportedItem> TFileImport::itemOf(
    const QString &fileName, int filterIndex, TRvHtmlImporter &htmlImporter, QString *error)
{
    QFile file(fileName);
    // The size is checked before readAll, which takes the whole file into memory.
    if (QFileInfo(fileName).size() > MaxImportFileSize) {
        *error = QStringLiteral("The file is too large to import.");
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    TImportedItem item;
    item.name = QFileInfo(fileName).completeBaseName();
    item.imageIndex = NoteIcon;
    item.contentFormat = ContentFormat::RichText;
    switch (filterIndex) {
    case ifRtf: {
        RichDocument document;
        if (!document.loadRtf(bytes, error))
            return std::nullopt;
        item.content = document.saveRvf();
        break;
    }
    case ifNoteTemplate: {
        RichDocument document;
        // The load only proves that the bytes are a note; the item keeps the file's own bytes, not
        // a rewritten copy.
        if (document.loadRvf(bytes) != RichLoadResult::Loaded) {
            *error = QStringLiteral("The file is not a Quillbox note.");
            return std::nullopt;
        }
        item.content = bytes;
        break;
    }
    case ifDrawing: {
        // The temporary document is there for the check alone, and the drawing's bytes are stored
        // unchanged.
        const StreamStatus read = drawing::BlockDocument().readDocumentStream(bytes);
        if (!read) {
            *error = read.errorMessage();
            return std::nullopt;
        }
        item.kind = ItemKind::Drawing;
        item.imageIndex = DrawingIcon;
        item.contentFormat = 0;
        item.content = bytes;
        break;
    }
    case ifHtml: {
        THtmlImportOptions &options = htmlImporter.options();
        // The importer also serves pasting, so its options are copied here and put back right
        // after the conversion.
        const THtmlImportOptions saved = options;
        // Relative picture names in the page resolve against the file's own folder; the closing
        // slash marks the path as a folder.
        options.basePath = QFileInfo(fileName).absolutePath() + QLatin1Char('/');
        options.remotePictures = false;
        options.localPictures = true;
        htmlImporter.ConvertHtml(decodedHtml(bytes));
        options = saved;
        item.content = RvfWriter::write(htmlImporter.content());
        break;
    }
    // The text filters 4 to 7 end here. TreePad and KeyNote files would be taken as plain text
    // too, so the caller has to divert them first.
    default:
        item.content = plainTextNote(decodedText(bytes, filterIndex));
        break;
    }
    return item;
}
