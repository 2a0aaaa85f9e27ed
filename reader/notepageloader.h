// NotePageLoader: puts a note item's content on the reader's read-only note page.
#pragma once

struct TOutlineItem;
class RichView;

namespace NotePageLoader {

// Clears the page (background picture included), reads the content by its format (compressed blocks are
// unpacked first), scales the text styles to the zoom and scrolls to the top. Content the page cannot read
// leaves it empty or as far as it was read, without a message.
void load(RichView &page, const TOutlineItem &item, int zoom);

} // namespace NotePageLoader
