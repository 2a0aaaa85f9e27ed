// ReaderBookmarks: the user's own bookmarks of every book, one section per book in "CustomBookmarks.ini".
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class TzarnRegistry;

// A row of the bookmark list: the author's (read with the book) or the user's own.
struct TReaderBookmark
{
    bool user = true;
    int32_t itemId = -1;
    QString name;
    int32_t scrollPosition = 0;

    bool operator==(const TReaderBookmark &) const = default;
};

namespace ReaderBookmarks {

inline const QString FileName = QStringLiteral("CustomBookmarks.ini");
constexpr int MaximumUserBookmarks = 1024;
constexpr int NameRoom = 80;

// Writes the user's rows in their order as entries 1, 2, ... and their count; the author's are never written.
void save(TzarnRegistry &store, const QString &bookSection, const std::vector<TReaderBookmark> &rows);
// The user's rows of the book: as many as the count says (at most 1024), each whose name exists.
std::vector<TReaderBookmark> load(TzarnRegistry &store, const QString &bookSection);

} // namespace ReaderBookmarks
