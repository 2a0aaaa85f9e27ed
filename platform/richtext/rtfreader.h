// RtfReader: reads RTF into RichContent, adding the text and paragraph styles it needs to a copy of a sheet.
#pragma once

#include "platform/richtext/richcontent.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

struct RtfReadResult
{
    std::optional<RichContent> content; // empty when the bytes are not RTF or are damaged
    QString error;
};

// Text is read as Unicode (\u with its \uc fallback skipped, \'hh through the code page of the font's charset,
// CP-1252 when none is known); fonts, colours, character and paragraph formatting become text and paragraph
// styles, found among the sheet's styles by look or appended; pictures (PNG, JPEG, device-independent bitmaps,
// metafiles) keep their bytes; rows become tables with their merged cells; HYPERLINK fields become hyperlink
// items whose tag is the target; bookmarks become checkpoints. Lists come through as the marker text the writer
// put before each item. Damaged input gives an error and no content, never a partial read.
class RtfReader
{
public:
    static constexpr int MaxNesting = 256;

    static RtfReadResult read(QByteArrayView bytes, const RVStyle &sheet);
    static RtfReadResult read(QByteArrayView bytes) { return read(bytes, RVStyle()); }
    // Whether the bytes start as RTF does ("{\rtf").
    static bool looksLikeRtf(QByteArrayView bytes);
};
