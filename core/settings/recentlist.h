// TRecentList: a recently-used list of files or texts, most recent first.
#pragma once

#include <QString>
#include <QStringList>

// Adding puts an entry at the top, drops an earlier equal entry (capitals ignored) and the oldest beyond the
// maximum. A list of files keeps full paths; a list of texts (search terms) keeps what it is given.
class TRecentList
{
public:
    enum class Entries { Files, Texts };
    static constexpr int DefaultMaxItems = 20;

    explicit TRecentList(Entries entries = Entries::Files);

    Entries entries() const { return m_entries; }
    const QStringList &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    int maxItems() const { return m_maxItems; }
    // A smaller maximum drops the oldest entries at once; less than 1 is taken as 1.
    void setMaxItems(int maxItems);

    void add(const QString &entry);
    void remove(const QString &entry);
    void clear() { m_items.clear(); }

private:
    QString normalised(const QString &entry) const;
    void dropBeyondMaximum();

    Entries m_entries;
    int m_maxItems = DefaultMaxItems;
    QStringList m_items;
};
