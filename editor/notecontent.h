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
    // The content is not ours to edit (RTF until its reader exists, or foreign or damaged RVF): the document
    // shows a notice, is read-only and the record keeps its bytes and format.
    bool keptAsIs = false;
};

// Loads RVF into the note editor (its loadRvf).
using RvfLoader = std::function<RichLoadResult(const QByteArray &rvf)>;

// Hands the record's content to the loader as RVF, unpacked first when it is compressed. Empty content loads
// nothing (the caller has emptied the editor).
TNoteContentLoad LoadNoteContent(const RvfLoader &load, int32_t contentFormat, const QByteArray &content);
// LoadNoteIntoPrintEditor's content step: appends the note after what the document holds, for notes joined for
// printing and export. False when the content is not ours to read (it is then left out, never half read).
bool AppendNoteContent(RichDocument &document, int32_t contentFormat, const QByteArray &content);
