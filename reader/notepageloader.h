// NotePageLoader: puts a note item's content on the reader's read-only note page.
#pragma once

#include <QByteArray>
#include <cstdint>

struct TOutlineItem;
class RichDocument;
class RichView;

namespace NotePageLoader {

// Clears the page (background picture included), reads the content by its format (compressed blocks are
// unpacked first), scales the text styles to the zoom and scrolls to the top. Content the page cannot read
// leaves it empty or as far as it was read, without a message.
void load(RichView &page, const TOutlineItem &item, int zoom);
// Reads note content of the format into a document without a view (for the word index and the scan search),
// the same way; safe to call beside the window's thread.
void loadContent(RichDocument &document, int32_t contentFormat, const QByteArray &content);

} // namespace NotePageLoader
