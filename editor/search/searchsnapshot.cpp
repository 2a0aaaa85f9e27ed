// TSearchSnapshot: the outline's searchable fields, taken on the window's thread.
#include "editor/search/searchsnapshot.h"

#include "document/outlinenode.h"

TSearchSnapshot::TSearchSnapshot(const TOutlineNode &root)
{
    // Room made once: a large outline's copy would otherwise be moved to fresh memory again and again.
    size_t count = 0;
    root.forEachDescendant([&count](const TOutlineNode &, int32_t) { ++count; });
    m_items.reserve(count);
    root.forEachDescendant([this](const TOutlineNode &node, int32_t depth) {
        const TOutlineItem &item = node.item;
        m_items.push_back({ item.Id, item.Kind, item.ImageIndex, depth, item.Name, item.Author, item.Comments,
            item.Keywords, item.Password, item.ContentFormat, item.ContentStream });
    });
}

int TSearchSnapshot::indexOf(int32_t id) const
{
    for (int index = 0; index < count(); ++index) {
        if (m_items[size_t(index)].Id == id)
            return index;
    }
    return -1;
}

int TSearchSnapshot::subtreeEnd(int index) const
{
    const int32_t depth = m_items[size_t(index)].Depth;
    int end = index + 1;
    while (end < count() && m_items[size_t(end)].Depth > depth)
        ++end;
    return end;
}
