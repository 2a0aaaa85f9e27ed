// Loading note content: compressed content is unpacked first, RTF goes through the RTF reader.
#include "editor/note/notecontent.h"

#include "core/compression/notecontentcompression.h"
#include "document/outlineitem.h"
#include "platform/richtext/richdocument.h"


TNoteContentLoad LoadNoteContent(const TNoteLoaders &load, int32_t contentFormat, const QByteArray &content)
{
    TNoteContentLoad result;
    if (content.isEmpty())
        return result;
    if (contentFormat == ContentFormat::CompressedRichText) {
        QByteArray unpacked;
        result.decompressed = DecompressNoteContent(content, unpacked);
        result.keptAsIs = load.rvf(unpacked) == RichLoadResult::KeptForeign;
        // Content that did not unpack is foreign as it stands; its record keeps the compressed marker.
        if (result.keptAsIs)
            result.decompressed = false;
        return result;
    }
    if (contentFormat == ContentFormat::Rtf && load.rtf(content))
        return result;
    // RTF we cannot read goes the RVF way too, which keeps foreign bytes behind a notice and saves them back
    // unchanged.
    result.keptAsIs = load.rvf(content) == RichLoadResult::KeptForeign;
    return result;
}
