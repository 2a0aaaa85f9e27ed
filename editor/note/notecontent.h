// LoadNoteContent: a note record's content into a rich-text document, by its content format.
#pragma once

#include "platform/richtext/richdocument.h"

#include <QByteArray>
#include <cstdint>
#include <functional>

struct TNoteContentLoad
{
    // The content was compressed and has been unpacked: the record's format becomes plain rich text.
    bool decompressed = false;
    // The content is not ours to edit (foreign or damaged RVF, or RTF we cannot read): the document shows a
    // notice, is read-only and the record keeps its bytes and format.
    bool keptAsIs = false;
};

// Load RVF and RTF into the note editor (its loadRvf and loadRtf).
struct TNoteLoaders
{
    std::function<RichLoadResult(const QByteArray &rvf)> rvf;
    std::function<bool(const QByteArray &rtf)> rtf;
};

// Hands the record's content to the loaders by its format: compressed content is unpacked and loaded as RVF,
// RTF as RTF, anything else as RVF. Empty content loads nothing (the caller has emptied the editor).
TNoteContentLoad LoadNoteContent(const TNoteLoaders &load, int32_t contentFormat, const QByteArray &content);
