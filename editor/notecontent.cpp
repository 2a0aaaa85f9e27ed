// Loading note content: compressed content is unpacked first; RTF is kept as it is until the RTF reader exists.
#include "editor/notecontent.h"

#include "core/compression/notecontentcompression.h"
#include "editor/document/outlineitem.h"
#include "platform/richtext/richdocument.h"

#include <QTextCursor>

TNoteContentLoad LoadNoteContent(const RvfLoader &load, int32_t contentFormat, const QByteArray &content)
{
    TNoteContentLoad result;
    if (content.isEmpty())
        return result;
    if (contentFormat == ContentFormat::CompressedRichText) {
        QByteArray unpacked;
        result.decompressed = DecompressNoteContent(content, unpacked);
        result.keptAsIs = load(unpacked) == RichLoadResult::KeptForeign;
        // Content that did not unpack is foreign as it stands; its record keeps the compressed marker.
        if (result.keptAsIs)
            result.decompressed = false;
        return result;
    }
    // RTF content is read by the rich-text engine's RTF reader once it exists; until then RVF loading keeps the
    // bytes behind a notice and saves them back unchanged.
    result.keptAsIs = load(content) == RichLoadResult::KeptForeign;
    return result;
}

bool AppendNoteContent(RichDocument &document, int32_t contentFormat, const QByteArray &content)
{
    if (content.isEmpty())
        return true;
    QByteArray rvf = content;
    if (contentFormat == ContentFormat::CompressedRichText)
        DecompressNoteContent(content, rvf);
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    return document.insertRvf(end, rvf);
}
