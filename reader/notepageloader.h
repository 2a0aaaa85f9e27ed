// NotePageLoader: puts a note item's content on the reader's read-only note page.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>

struct TOutlineItem;
class RichDocument;
class RichView;

namespace NotePageLoader {

inline const QString ForeignNoteNotice
    = QStringLiteral("This note was written by another program or is damaged, and cannot be shown.");

// Clears the page (background picture included), reads the content by its format (compressed blocks are
// unpacked first), scales the text styles to the zoom, keeps the text 10 pixels from the page's left and right
// edges and scrolls to the top. Content the page cannot read
// leaves it empty or as far as it was read, without a message; content that is not our form (another program's,
// or damaged) shows ForeignNoteNotice.
void load(RichView &page, const TOutlineItem &item, int zoom);
// Reads note content of the format into a document without a view (for the word index and the scan search),
// the same way; safe to call beside the window's thread.
void loadContent(RichDocument &document, int32_t contentFormat, const QByteArray &content);
// The plain text and the words of note content as a document loaded with it gives them, read without one where
// the content allows; safe beside the window's thread.
QString plainText(int32_t contentFormat, const QByteArray &content);
void enumerateWords(int32_t contentFormat, const QByteArray &content, const std::function<void(QStringView)> &found);

} // namespace NotePageLoader
