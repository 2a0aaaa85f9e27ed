// NotePageLoader: reading a note's content into the page.
#include "notepageloader.h"

#include "core/compression/notecontentcompression.h"
#include "document/outlineitem.h"
#include "platform/richtext/richview.h"
#include "reader/pagestylezoom.h"

#include <QApplication>
#include <QDebug>
#include <QTextCursor>

namespace NotePageLoader {

namespace {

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

} // namespace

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
    PageStyleZoom::apply(page.style(), zoom);
    page.richDocument().restyle();
    page.moveCursor(QTextCursor::Start);
    page.scrollToY(0);
}

} // namespace NotePageLoader
