// NotePageLoader: reading a note's content into the page.
#include "notepageloader.h"

#include "core/compression/notecontentcompression.h"
#include "document/outlineitem.h"
#include "platform/richtext/richcontenttext.h"
#include "platform/richtext/richview.h"
#include "platform/richtext/rvfreader.h"
#include "reader/pagestylezoom.h"

#include <QApplication>
#include <QDebug>
#include <QTextCursor>
#include <QTextFrame>

namespace NotePageLoader {

namespace {

// The page's text keeps this far from its left and right edges.
constexpr int PageSideMargins = 10;

// Every content read gives the page a new root frame with the document's margin on every side.
void keepSideMargins(RichView &page)
{
    QTextFrame *root = page.richDocument().rootFrame();
    QTextFrameFormat format = root->frameFormat();
    format.setLeftMargin(PageSideMargins);
    format.setRightMargin(PageSideMargins);
    root->setFrameFormat(format);
}

void loadRtf(RichView &page, const QByteArray &content)
{
    // The reader never changes the item's content: RTF it cannot read leaves the page empty.
    if (!page.loadRtf(content))
        qInfo() << "A note's RTF content could not be read; its page stays empty.";
}

void loadCompressed(RichView &page, const QByteArray &content)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QByteArray rvf;
    DecompressNoteContent(content, rvf);
    page.loadRvf(rvf);
    QApplication::restoreOverrideCursor();
}

// The content's RVF read into items, or nothing when the document holds no items of it (empty or not our form).
// Only for content in RVF.
std::optional<RichContent> readRvf(int32_t contentFormat, const QByteArray &content)
{
    QByteArray rvf;
    if (contentFormat == ContentFormat::CompressedRichText)
        DecompressNoteContent(content, rvf);
    else
        rvf = content;
    if (rvf.isEmpty())
        return std::nullopt;
    return std::move(RvfReader::read(rvf).content);
}

// The document of content that only a document can read (RTF), or whose text only the document can tell.
void withDocument(int32_t contentFormat, const QByteArray &content, const std::optional<RichContent> &read,
    const std::function<void(const RichDocument &)> &use)
{
    RichDocument document;
    if (read)
        document.setContent(*read);
    else
        loadContent(document, contentFormat, content);
    use(document);
}

// The page's notice in place of a note it cannot read says no more than that: the reader never saves.
void sayCannotBeShown(RichView &page)
{
    QTextCursor notice(&page.richDocument());
    notice.select(QTextCursor::Document);
    notice.insertText(ForeignNoteNotice);
}

} // namespace

QString plainText(int32_t contentFormat, const QByteArray &content)
{
    if (content.isEmpty())
        return QString();
    std::optional<RichContent> read;
    if (contentFormat != ContentFormat::Rtf) {
        read = readRvf(contentFormat, content);
        if (!read)
            return QString();
        if (std::optional<QString> text = RichContentText::plainText(*read))
            return *text;
    }
    QString text;
    withDocument(contentFormat, content, read, [&text](const RichDocument &document) { text = document.plainText(); });
    return text;
}

void enumerateWords(int32_t contentFormat, const QByteArray &content, const std::function<void(QStringView)> &found)
{
    if (content.isEmpty())
        return;
    std::optional<RichContent> read;
    if (contentFormat != ContentFormat::Rtf) {
        read = readRvf(contentFormat, content);
        if (!read || RichContentText::enumerateWords(*read, found))
            return;
    }
    withDocument(contentFormat, content, read, [&found](const RichDocument &document) {
        document.enumerateWords([&found](const QString &word) { found(word); });
    });
}

void loadContent(RichDocument &document, int32_t contentFormat, const QByteArray &content)
{
    if (content.isEmpty())
        return;
    if (contentFormat == ContentFormat::CompressedRichText) {
        QByteArray rvf;
        DecompressNoteContent(content, rvf);
        document.loadRvf(rvf);
    } else if (contentFormat == ContentFormat::Rtf) {
        document.loadRtf(content);
    } else {
        document.loadRvf(content);
    }
}

void load(RichView &page, const TOutlineItem &item, int zoom)
{
    page.richDocument().background = {};
    // A fresh sheet, so that the zoom scales the sizes as loaded and never those of the page shown before.
    page.style() = RVStyle();
    page.clearContent();
    if (!item.ContentStream.isEmpty()) {
        if (item.ContentFormat == ContentFormat::CompressedRichText)
            loadCompressed(page, item.ContentStream);
        else if (item.ContentFormat == ContentFormat::Rtf)
            loadRtf(page, item.ContentStream);
        else
            page.loadRvf(item.ContentStream);
    }
    if (page.richDocument().isForeign())
        sayCannotBeShown(page);
    PageStyleZoom::apply(page.style(), zoom);
    page.richDocument().restyle();
    PageStyleZoom::applyToTables(page.richDocument(), zoom);
    keepSideMargins(page);
    page.moveCursor(QTextCursor::Start);
    page.scrollToY(0);
}

} // namespace NotePageLoader
