// TRecentList: a recently-used list of files or texts, most recent first.
#include "core/settings/recentlist.h"

#include <QFileInfo>

// Keeps the newest entry at index 0 of m_items, so trimming takes from the end. Adding and
// removing both pass their text through normalised, so a relative path finds the full path already
// held.
TRecentList::TRecentList(Entries entries)
    : m_entries(entries)
{
}

void TRecentList::setMaxItems(int maxItems)
{
    m_maxItems = qMax(1, maxItems);
    dropBeyondMaximum();
}

void TRecentList::add(const QString &entry)
{
    const QString item = normalised(entry);
    if (item.isEmpty())
        return;
    // Removing first moves a repeated entry to the top with its new capitals: adding "B" to "a",
    // "b" gives "B", "a" in a list of texts.
    remove(item);
    m_items.prepend(item);
    dropBeyondMaximum();
}

void TRecentList::remove(const QString &entry)
{
    const QString item = normalised(entry);
    m_items.removeIf([&item](const QString &held) { return held.compare(item, Qt::CaseInsensitive) == 0; });
}

QString TRecentList::normalised(const QString &entry) const
{
    if (m_entries == Entries::Texts || entry.isEmpty())
        return entry;
    return QFileInfo(entry).absoluteFilePath();
}

void TRecentList::dropBeyondMaximum()
{
    while (m_items.size() > m_maxItems)
        m_items.removeLast();
}
