// TSearchSnapshot: the searchable fields of every outline item, in tree order, as stored when a search starts.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class TOutlineNode;

struct TSearchItem
{
    int32_t Id = 0;
    int32_t Kind = 0;
    int32_t ImageIndex = 0;
    int32_t Depth = 0; // 0 for top-level items
    QString Name;
    QString Author;
    QString Comments;
    QString Keywords;
    QByteArray Password; // scrambled; empty = none
    int32_t ContentFormat = 0;
    QByteArray ContentStream; // shares the stored bytes
};

// A copy is cheap (the texts and bytes are shared) and the search thread reads it while the window goes on
// editing its own document.
class TSearchSnapshot
{
public:
    TSearchSnapshot() = default;
    // Every item below root, children of collapsed items included.
    explicit TSearchSnapshot(const TOutlineNode &root);

    const std::vector<TSearchItem> &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    // The index of the first item with the id in tree order, -1 for none.
    int indexOf(int32_t id) const;
    // One past the last item of the subtree that starts at index.
    int subtreeEnd(int index) const;

private:
    std::vector<TSearchItem> m_items;
};
