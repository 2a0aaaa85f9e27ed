// RichExportSource: the document's content with the texts and pictures that only the document can give.
#include "richexportsource.h"

#include "platform/richtext/richdocument.h"
#include "platform/richtext/richtableparts.h"

namespace {

// Top-level items taken from the document at a time (rounded up to the end of a paragraph or table).
constexpr int PieceItems = 1024;

// Whether the item is a part of a long table that goes on from the item before it: the document gives the parts
// as one table only when they are taken together.
bool continuesTable(const RichItemList &list, int index)
{
    const QTextTable *table = list.item(index).table;
    return table && index > 0 && RichTableParts::previousPart(table) == list.item(index - 1).table;
}

} // namespace

RichExportSource::RichExportSource(const RichDocument &document)
    : m_document(document)
{
    document.walk(RichWalkDirection::Forward, [&](const RichItemPosition &where) {
        const RichItem &item = where.list->item(where.index);
        if (item.kind == RichItemKind::ListMarker && item.object)
            m_markers.insert(item.object.get(), document.listMarkerText(item.position));
        return true;
    });
}

const RichContent &RichExportSource::content() const
{
    if (!m_content)
        m_content = m_document.content();
    return *m_content;
}

const RVStyle &RichExportSource::sheet() const
{
    return m_document.style();
}

RichBackground RichExportSource::background() const
{
    return m_document.background;
}

RichPage RichExportSource::page() const
{
    return m_document.page();
}

void RichExportSource::forEachPiece(const std::function<void(const RichContentItems &items)> &write) const
{
    const RichItemList &list = m_document.topLevel();
    const int count = list.count();
    int from = 0;
    while (from < count) {
        int to = std::min(count, from + PieceItems);
        while (
            to < count && ((!list.isParaStart(to) && list.kind(to) != RichItemKind::Table) || continuesTable(list, to)))
            ++to;
        write(m_document.topLevelItems(from, to));
        from = to;
    }
}
