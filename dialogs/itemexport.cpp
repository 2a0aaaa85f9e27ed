// Exporting items: the Export button's checks, file names, the hooks of the HTML writer and the two walks.
#include "dialogs/itemexport.h"

#include "core/utils/filenames.h"
#include "dialogs/itemjoin.h"
#include "dialogs/joinedcontent.h"
#include "document/exportbatch.h"
#include "document/exportfile.h"
#include "document/exportnames.h"
#include "document/outlinedocument.h"
#include "platform/graphics/jpegcodec.h"
#include "platform/richtext/htmlwriter.h"
#include "platform/richtext/plaintextwriter.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richplacedcontent.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/richtext/rvfwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QTextCursor>

namespace {

constexpr int JpegQuality = 90;
const QString InternalLinkPrefix = QStringLiteral("quillbox://id.");

// The pattern excludes colons and slashes, so web addresses and targets that already carry a
// scheme do not match. Exactly one @ is allowed, with a dot somewhere inside the part after it.
// Spaces around the text are ignored, spaces within it are not.
bool looksLikeEmailAddress(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^[^\\s@:/]+@[^\\s@:/]+\\.[^\\s@:/]+$"));
    return shape.match(text.trimmed()).hasMatch();
}

} // namespace

namespace ItemExportRules {

// Reports the first problem only, in the order folder, format, file name, together with the field
// it belongs to. The folder must already exist. The range test relies on the format rows being
// consecutive from ExportQbp to ExportCssHtml. The file name matters only when everything goes
// into one file.
std::optional<TExportProblem> Check(const TExportRequest &request)
{
    if (request.folder.isEmpty() || !QFileInfo(request.folder).isDir())
        return TExportProblem { QStringLiteral("Please choose a valid folder to export your Notes into."),
            TExportField::Folder };
    if (request.formatRow < ExportQbp || request.formatRow > ExportCssHtml)
        return TExportProblem { QStringLiteral("Please choose a File Format to export your Notes as."),
            TExportField::Format };
    if (request.oneFile && request.fileName.isEmpty())
        return TExportProblem { QStringLiteral("Please enter a filename. You don't need to enter the file extension."),
            TExportField::FileName };
    return std::nullopt;
}

QString CleanedFileName(const QString &typed)
{
    // A typed path keeps its folders; only the name after the last slash loses what a file name cannot hold.
    const QString trimmed = typed.trimmed();
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    const QString name = ExportNames::CleanName(trimmed.mid(slash + 1)).trimmed();
    // A typed path whose last part is empty gives an empty result and not just its folders: "out/"
    // becomes "", which Check() can then refuse as a missing file name. For "out/a" the slash is
    // at 3, so the first 4 characters are kept and the cleaned "a" follows.
    if (slash < 0 || name.isEmpty())
        return name;
    return trimmed.left(slash + 1) + name;
}

QString OneFileName(int row, const QString &fileName)
{
    const QFileInfo typed(fileName);
    // HTML keeps any name that contains ".htm", so "page.html" stays as typed. Other names get
    // ".htm" added and nothing removed: "page" becomes "page.htm", "page.txt" becomes
    // "page.txt.htm".
    if (row == ExportHtml || row == ExportCssHtml)
        return typed.fileName().contains(QStringLiteral(".htm"), Qt::CaseInsensitive)
            ? fileName
            : fileName + QStringLiteral(".htm");
    // The other formats replace the typed extension. For "notes.doc" as RTF the suffix has 3
    // characters, so 9 - 3 - 1 = 5 are kept and the result is "notes.rtf".
    const QString base
        = typed.suffix().isEmpty() ? fileName : fileName.left(fileName.size() - typed.suffix().size() - 1);
    return base + NoteExtension(row);
}

// A relative name is placed below the folder, and an absolute one replaces the folder altogether.
// The file may thus end up outside the chosen folder, and callers that need its directory have to
// take it from this path.
QString OneFilePath(const QString &folder, int row, const QString &fileName)
{
    return QDir::cleanPath(QDir(folder).filePath(OneFileName(row, fileName)));
}

QString NoteExtension(int row)
{
    switch (row) {
    case ExportQbp:
        return QStringLiteral(".qbp");
    case ExportRtf:
        return QStringLiteral(".rtf");
    case ExportText:
    case ExportUnicodeText:
        return QStringLiteral(".txt");
    default:
        return QStringLiteral(".html");
    }
}

} // namespace ItemExportRules

TItemExport::TItemExport(const TOutlineDocument &document, TExportRequest request)
    : m_document(document)
    , m_request(std::move(request))
{
}

// The walk has no early exit, so found keeps the first match in document order. A negative id
// gives an empty name without a walk; hyperlinkTarget() passes -1 when a link holds no number.
QString TItemExport::ItemNameOfId(int id) const
{
    QString name;
    bool found = false;
    if (id < 0)
        return name;
    m_document.root().forEachDescendant([&](const TOutlineNode &node, int32_t) {
        if (!found && node.item.Id == id) {
            name = node.item.Name;
            found = true;
        }
    });
    return name;
}

QString TItemExport::hyperlinkTarget(const QString &target, const std::set<int32_t> *inFile) const
{
    if (target.trimmed().startsWith(InternalLinkPrefix, Qt::CaseInsensitive)) {
        QString rest = target.trimmed();
        rest.remove(InternalLinkPrefix, Qt::CaseInsensitive);
        const qsizetype hash = rest.indexOf(QLatin1Char('#'));
        bool isNumber = false;
        const int id = (hash < 0 ? rest : rest.left(hash)).toInt(&isNumber);
        if (isNumber && inFile && inFile->count(id))
            return hash >= 0 ? rest.mid(hash) : QLatin1Char('#') + TJoinedContent::ItemAnchor(id);
        QString file = ExportNames::CleanName(ItemNameOfId(isNumber ? id : -1)) + QStringLiteral(".html");
        if (hash >= 0)
            file += rest.mid(hash);
        return file;
    }
    if (looksLikeEmailAddress(target) && !target.contains(QStringLiteral("mailto:"), Qt::CaseInsensitive))
        return QStringLiteral("mailto:") + target.trimmed();
    return target;
}

// The link hook keeps this object's pointer and, for one file, the address of m_notesInFile. The
// options must therefore not outlive the TItemExport, and the set has to be filled before the
// writer runs.
HtmlWriteOptions TItemExport::htmlOptions(const QString &title, bool oneFile) const
{
    HtmlWriteOptions options;
    options.title = title;
    options.styleSheet = m_request.formatRow == ExportCssHtml;
    // For one file the pictures go beside that file, whose typed name may lead to another folder
    // than the chosen one.
    options.pictureFolder = oneFile
        ? QFileInfo(ItemExportRules::OneFilePath(m_request.folder, m_request.formatRow, m_request.fileName))
              .absolutePath()
        : m_request.folder;
    options.overwritePictures = oneFile;
    options.pictureNumbers = m_pictureNumbers;
    options.extraHtml = [](HtmlArea area) {
        return area == HtmlArea::Head ? QStringLiteral("<meta name=\"GENERATOR\" content=\"Zarn Quillbox Pro 4.3\">")
                                      : QString();
    };
    options.hyperlinkTarget = [this, oneFile](const QString &target, const RichContentItem &item) {
        // A text item without a target uses its own text as the link, so a visible address still
        // leads somewhere.
        return hyperlinkTarget(target.isEmpty() && item.kind == RichItemKind::Text ? item.text : target,
            oneFile ? &m_notesInFile : nullptr);
    };
    const bool jpeg = m_request.picturesAsJpeg;
    options.savePicture = [jpeg](const HtmlPicture &picture) -> std::optional<QString> {
        const bool listPicture = picture.kind == RichItemKind::Bullet || picture.kind == RichItemKind::Hotspot;
        // Saves here only when JPEG is asked for or the picture is a bullet or hotspot, and only
        // if there is an object to take the image index from. In other cases nothing is written by
        // this hook.
        if (!picture.object || (!jpeg && !listPicture))
            return std::nullopt;
        // List pictures are named by image index, so each use of image 3 shares "bullet_3.png" and
        // the page folder does not fill with copies.
        QString name = listPicture ? QStringLiteral("bullet_%1.png").arg(picture.object->image.imageIndex)
                                   : QFileInfo(picture.location).fileName();
        QImage image(picture.image.size(), QImage::Format_ARGB32);
        // JPEG has no transparency, so see-through parts are painted over the page's background
        // first. For PNG they stay transparent.
        image.fill(jpeg ? picture.background : QColor(Qt::transparent));
        // The painter is a temporary and ends with this statement, so the drawing is finished
        // before the image is encoded or saved.
        QPainter(&image).drawImage(0, 0, picture.image);
        QByteArray bytes;
        if (jpeg) {
            // Only the last extension is replaced: "bullet_3.png" becomes "bullet_3.jpg".
            name = QFileInfo(name).completeBaseName() + QStringLiteral(".jpg");
            bytes = JpegCodec::encode(image, JpegQuality, false).value_or(QByteArray());
        }
        const QString path = QDir(picture.folder).filePath(name);
        // A write that stores fewer bytes than given counts as failed. In the PNG branch the
        // quality 0 asks for the smallest file; PNG is lossless, so the picture does not suffer.
        const bool saved = jpeg ? [&] {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        }()
                                : image.save(path, "PNG", 0);
        if (!saved)
            return std::nullopt;
        return name;
    };
    return options;
}

// A note's page colour and margins go onto its page's body.
HtmlWriteOptions TItemExport::withPage(HtmlWriteOptions options, const RichPage &page)
{
    // With clNone the background already in the options stays.
    if (page.color != clNone)
        options.background = colorToQColor(page.color);
    options.margins = page.margins;
    return options;
}

// Builds the whole result in memory from a document, which suits a single note; exportOneFile()
// streams through the writers instead. A format row outside the list gives empty bytes.
QByteArray TItemExport::formatted(const RichDocument &document, const QString &title, bool oneFile) const
{
    switch (m_request.formatRow) {
    case ExportQbp:
        return document.saveRvf();
    case ExportRtf:
        return document.saveRtf();
    case ExportText:
        return PlainTextWriter::write(document, PlainTextEncoding::Ansi);
    case ExportUnicodeText:
        return PlainTextWriter::write(document, PlainTextEncoding::Unicode);
    case ExportHtml:
    case ExportCssHtml:
        return HtmlWriter::write(document, htmlOptions(title, oneFile)).html;
    default:
        return QByteArray();
    }
}

bool TItemExport::isHtml() const
{
    return m_request.formatRow == ExportHtml || m_request.formatRow == ExportCssHtml;
}

bool TItemExport::isText() const
{
    return m_request.formatRow == ExportText || m_request.formatRow == ExportUnicodeText;
}

TJoinRequest TItemExport::joinRequest() const
{
    TJoinRequest join;
    // Maps the choice to the join's scope number: 1 for all content, 2 for the same level, 0 for
    // the selected items.
    join.scope = m_request.which == TExportWhich::AllContent ? 1 : m_request.which == TExportWhich::SameLevel ? 2 : 0;
    join.separator = m_request.separator;
    join.showTitles = m_request.showTitle;
    // focused, isSelected and rememberedItemPassword are members that the caller sets before
    // exporting; exportPerItem() uses the same three.
    join.focused = focused;
    join.isSelected = isSelected;
    join.rememberedItemPassword = rememberedItemPassword;
    return join;
}

// Joins the chosen items and lets the writer of the format stream them into one file. The path is
// added to written only when there was no error, so a failed export lists no file.
TExportOutcome TItemExport::exportOneFile() const
{
    TExportOutcome outcome;
    const QString path = ItemExportRules::OneFilePath(m_request.folder, m_request.formatRow, m_request.fileName);
    const QString name = QFileInfo(path).fileName();
    if (isHtml()) {
        // The notes go to the file one after another, never all held in a document.
        m_notesInFile.clear();
        for (const TOutlineNode *node : TItemJoin::Candidates(m_document, joinRequest()))
            if (node->item.Kind == ItemKind::Note)
                m_notesInFile.insert(node->item.Id);
        const TJoinedContent joined(m_document, joinRequest(), true);
        const HtmlWriteOptions options = htmlOptions(name, true);
        outcome.error = ExportFile::Write(
            path, [&](QIODevice &file) { return HtmlWriter::write(joined, options, file).written; });
    } else if (isText()) {
        const TJoinedContent joined(m_document, joinRequest());
        const PlainTextEncoding encoding
            = m_request.formatRow == ExportText ? PlainTextEncoding::Ansi : PlainTextEncoding::Unicode;
        outcome.error
            = ExportFile::Write(path, [&](QIODevice &file) { return PlainTextWriter::write(joined, encoding, file); });
    } else if (m_request.formatRow == ExportRtf) {
        const TJoinedContent joined(m_document, joinRequest());
        outcome.error = ExportFile::Write(path, [&](QIODevice &file) { return RtfWriter::write(joined, file); });
    } else {
        const TJoinedContent joined(m_document, joinRequest());
        outcome.error = ExportFile::Write(path, [&](QIODevice &file) { return RvfWriter::write(joined, file); });
    }
    if (!outcome.error)
        outcome.written << path;
    return outcome;
}

// Gives the bytes of one note in the chosen format, or nothing when its content cannot be read;
// exportPerItem() then passes over the note without an error.
std::optional<QByteArray> TItemExport::noteFile(const TOutlineItem &item) const
{
    if (isHtml()) {
        // Read content goes to the page as it is wherever a document would not change it.
        const std::optional<RichContent> content = TItemJoin::ReadNote(item, RVStyle());
        if (!content)
            return std::nullopt;
        // When the content cannot be placed directly, the pointer is null and the note takes the
        // slower way through a RichDocument below.
        if (const std::unique_ptr<RichPlacedContent> placed = RichPlacedContent::place(*content))
            return HtmlWriter::write(*placed, withPage(htmlOptions(item.Name, false), content->page)).html;
    }
    RichDocument note;
    QTextCursor start(&note);
    if (!TItemJoin::InsertNote(note, start, item))
        return std::nullopt;
    return formatted(note, item.Name, false);
}

// Writes one file per item into the chosen folder. Items that are passed over leave no trace in
// the outcome; the first write error ends the walk.
TExportOutcome TItemExport::exportPerItem() const
{
    TExportOutcome outcome;
    // The tree is flattened into a list with levels so that the export can begin in the middle and
    // stop by level. It holds pointers to the nodes, so the document must not change meanwhile.
    std::vector<std::pair<const TOutlineNode *, int>> walk;
    m_document.root().forEachDescendant(
        [&](const TOutlineNode &node, int32_t level) { walk.emplace_back(&node, level); });
    size_t start = 0;
    // Begins at the first sibling of the focused item, not at the item itself. Take A0, B1, C1,
    // D2, E0, the digit being the level, with C focused: the start is B, the base level is 1, B, C
    // and D are visited, and E ends the walk because 0 < 1. Without a focused item the walk starts
    // at the top and covers the document.
    if (m_request.which == TExportWhich::SameLevel && focused) {
        const TOutlineNode *parent = focused->parent();
        const TOutlineNode *first = parent && !parent->children().empty() ? parent->children().front().get() : focused;
        while (start < walk.size() && walk[start].first != first)
            ++start;
    }
    const int baseLevel = start < walk.size() ? walk[start].second : 0;
    const QString noteExtension = ItemExportRules::NoteExtension(m_request.formatRow);
    // The notes' pictures take free numbers in the one folder: each note's page need not look at them all again.
    m_pictureNumbers = std::make_shared<HtmlPictureNumbers>(m_request.folder, HtmlWriteOptions().picturePrefix);
    TExportBatch files;
    for (size_t index = start; index < walk.size() && !outcome.error; ++index) {
        const auto [node, level] = walk[index];
        if (m_request.which == TExportWhich::SameLevel && level < baseLevel)
            break;
        // Without an isSelected function nothing counts as selected, and this choice then exports
        // no item.
        if (m_request.which == TExportWhich::OnlySelected && !(isSelected && isSelected(*node)))
            continue;
        const TOutlineItem &item = node->item;
        if (item.Kind == ItemKind::Notebook || item.ContentStream.isEmpty())
            continue;
        // An item with a password is exported only if the remembered password equals its own;
        // otherwise it is skipped silently.
        if (!item.Password.isEmpty() && item.Password != rememberedItemPassword)
            continue;
        const QString path = QDir(m_request.folder).filePath(ExportNames::ItemFileName(item, noteExtension));
        // Only notes ask "Overwrite existing files"; pictures and drawings are written whatever is there.
        if (item.Kind == ItemKind::Note && QFileInfo::exists(path) && !m_request.overwrite)
            continue;
        // Notes are converted to the chosen format, while other kinds are written with the bytes
        // they hold.
        const std::optional<QByteArray> bytes = item.Kind == ItemKind::Note ? noteFile(item) : item.ContentStream;
        if (!bytes)
            continue;
        outcome.error = files.write(path, *bytes);
        if (!outcome.error)
            outcome.written << path;
    }
    // What was written reaches the disk, also when a later file failed.
    const std::optional<QString> synced = files.finish();
    // An earlier write error is kept, since it tells more about the cause than the final result of
    // finish().
    if (!outcome.error)
        outcome.error = synced;
    return outcome;
}
