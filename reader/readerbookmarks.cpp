// Saving and loading the user's bookmarks.
#include "reader/readerbookmarks.h"

#include "reader/zarnregistry.h"

#include <algorithm>

namespace ReaderBookmarks {

namespace {

// Stores one book's own bookmarks as numbered values in the store section named by bookSection,
// and reads them back. Saving and loading both build their value names through entry, so the
// numbering and spelling on the two sides match. The count written last by save is what bounds the
// loop in load.
const QString CountValue = QStringLiteral("Bookmarks.Count");

QString entry(const char *name, int i)
{
    return QStringLiteral("Bookmarks.%1.%2").arg(QLatin1String(name)).arg(i);
}

} // namespace

void save(TzarnRegistry &store, const QString &bookSection, const std::vector<TReaderBookmark> &rows)
{
    if (!store.OpenKey(bookSection, true))
        return;
    int count = 0;
    for (const TReaderBookmark &row : rows) {
        if (!row.user || count == MaximumUserBookmarks)
            continue;
        // Raised before writing, so numbers start at 1 and skipped author rows leave no gap:
        // author, user, user is stored as entries 1 and 2.
        ++count;
        store.WriteString(entry("Name", count), row.name);
        store.WriteInteger(entry("NoteId", count), row.itemId);
        store.WriteInteger(entry("LastTopRow", count), row.scrollPosition);
    }
    store.WriteInteger(CountValue, count);
    store.CloseKey();
}

std::vector<TReaderBookmark> load(TzarnRegistry &store, const QString &bookSection)
{
    std::vector<TReaderBookmark> rows;
    if (!store.OpenKey(bookSection, false))
        return rows;
    // A count of zero or less gives no rows, because the loop starts at 1.
    const int count = std::min(store.ReadInteger(CountValue), MaximumUserBookmarks);
    for (int i = 1; i <= count; ++i) {
        if (!store.ValueExists(entry("Name", i)))
            continue;
        TReaderBookmark row;
        row.name = store.ReadString(entry("Name", i)).left(NameRoom);
        // Without the value the row keeps its default, -1 here and 0 for the scroll position.
        if (store.ValueExists(entry("NoteId", i)))
            row.itemId = store.ReadInteger(entry("NoteId", i));
        if (store.ValueExists(entry("LastTopRow", i)))
            row.scrollPosition = store.ReadInteger(entry("LastTopRow", i));
        rows.push_back(row);
    }
    store.CloseKey();
    return rows;
}

} // namespace ReaderBookmarks
