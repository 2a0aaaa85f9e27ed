// RichPlacement: paragraphs, runs, checkpoints and tables as RichBuilder puts them in and RichItemList reads them.
#include "platform/richtext/richplacement.h"

#include "platform/richtext/richbuilder.h"
#include "platform/richtext/richcontenttext.h"
#include "platform/richtext/richdocument.h"

#include <QTextCursor>
#include <algorithm>

namespace {

// Turns content into a document's item list in two stages: a check that refuses what the placer
// cannot work out, then a walk that rebuilds the paragraphs with style numbers mapped to the
// receiving sheet. The walk opens a paragraph, adds runs and objects to it, holds a checkpoint
// back for the next item, and closes the paragraph before a table or the next start. Each list
// marker placed goes to a callback that draws on one shared list counter, so markers have to come
// in document order. placeThroughDocument goes through a real document instead and numbers the
// markers afterwards.
bool isPlaceableList(const RichContentItems &items, bool inCell);

// Cells of text and objects only, each starting with a paragraph.
bool isPlaceableTable(const RichContentItem &item)
{
    // placedTable copies no checkpoint, so a table carrying one is refused here rather than losing
    // it.
    if (!item.table || item.checkpoint || !RichContentText::isFullGrid(*item.table))
        return false;
    return std::all_of(item.table->cells.begin(), item.table->cells.end(), [](const RichContentCell &cell) {
        return !cell.items.empty() && cell.items.front().paraStart && isPlaceableList(cell.items, true);
    });
}

bool isPlaceableItem(const RichContentItem &item, bool inCell)
{
    switch (item.kind) {
    case RichItemKind::Text:
        return !RichContentText::isTextWithParagraphBreak(item);
    case RichItemKind::Table:
        // Cells are checked with inCell true, so a table inside a cell is refused and the
        // recursion ends one level down.
        return !inCell && isPlaceableTable(item);
    case RichItemKind::Checkpoint:
        return false;
    default:
        return item.object != nullptr;
    }
}

bool isPlaceableList(const RichContentItems &items, bool inCell)
{
    for (size_t index = 0; index < items.size(); ++index) {
        if (!isPlaceableItem(items[index], inCell))
            return false;
        // The table has closed the open paragraph, so an item after it that starts none would be
        // added to a paragraph that is no longer open.
        if (index > 0 && items[index - 1].kind == RichItemKind::Table && !items[index].paraStart)
            return false;
    }
    return true;
}

// Style numbers of content written with another sheet, found in the sheet or appended to it.
StyleMapping mergedInto(RVStyle &sheet, const RVStyle &from)
{
    // The position in each list is the content's style number and the value the receiving sheet's:
    // when text style 2 is found there as 5, mapping.text[2] is 5. The loops must therefore keep
    // the sheet's order and push an entry even for a style found twice.
    StyleMapping mapping;
    for (const TFontInfo &style : from.TextStyles)
        mapping.text.push_back(sheet.findOrAppendTextStyle(style));
    for (const TParaInfo &style : from.ParaStyles)
        mapping.para.push_back(sheet.findOrAppendParaStyle(style));
    for (const TListInfo &style : from.ListStyles)
        mapping.list.push_back(sheet.findOrAppendListStyle(style));
    return mapping;
}

// Builds the item list paragraph by paragraph.
class Placer
{
public:
    Placer(const StyleMapping &mapping, const std::function<void(const RichObjectPtr &)> &placedMarker)
        : m_mapping(mapping)
        , m_placedMarker(placedMarker)
    {
    }

    // continued: the first paragraph continues the document's paragraph (style 0); else it is a cell's first.
    RichContentItems list(const RichContentItems &items, bool continued)
    {
        RichContentItems placed;
        m_out = &placed;
        // No items still give one paragraph: closeParagraph finds nothing pushed since it was
        // opened and adds an empty run.
        if (items.empty())
            openParagraph(0);
        for (size_t index = 0; index < items.size(); ++index) {
            const RichContentItem &item = items[index];
            if (item.kind == RichItemKind::Table) {
                if (index == 0 && continued)
                    openParagraph(0); // the paragraph the table goes after stays, empty
                closeParagraph();
                RichContentItem table = placedTable(item);
                m_out = &placed;
                placed.push_back(std::move(table));
                continue;
            }
            // The first item opens a paragraph whatever its paraStart says; when continued, its
            // own paragraph style gives way to 0.
            if (index == 0)
                openParagraph(continued ? 0 : m_mapping.paraStyle(item.paraNo));
            else if (item.paraStart)
                openParagraph(m_mapping.paraStyle(item.paraNo));
            add(item);
        }
        closeParagraph();
        return placed;
    }

private:
    void openParagraph(int paraNo)
    {
        closeParagraph();
        m_open = true;
        m_paraNo = paraNo;
        // Where the paragraph begins in the output. While the size still equals it, nothing has
        // been pushed, which is how push sets paraStart and closeParagraph sees an empty
        // paragraph.
        m_first = m_out->size();
        m_mergeable = false;
    }

    void closeParagraph()
    {
        if (!m_open)
            return;
        // A checkpoint still waiting at the paragraph's end gets an empty run to sit on, so it
        // does not slip into the next paragraph.
        if (m_pending || m_out->size() == m_first)
            push(RichContentItem());
        m_open = false;
    }

    // A new item of the paragraph, with the checkpoint waiting for it.
    RichContentItem &push(RichContentItem item)
    {
        item.paraNo = m_paraNo;
        item.paraStart = m_out->size() == m_first;
        item.checkpoint = std::move(m_pending);
        // A moved-from optional still counts as filled, so without the reset the next item would
        // get a checkpoint too.
        m_pending.reset();
        m_mergeable = false;
        m_out->push_back(std::move(item));
        return m_out->back();
    }

    void takeCheckpoint(const RichContentItem &item)
    {
        if (!item.checkpoint)
            return;
        if (m_pending)
            push(RichContentItem()); // two checkpoints in a row: the first keeps an empty run of its own
        m_pending = item.checkpoint;
    }

    void add(const RichContentItem &item)
    {
        // Taken before an empty run is dropped below, so that the run's checkpoint passes on to
        // the next item.
        takeCheckpoint(item);
        if (item.kind == RichItemKind::Text) {
            if (item.text.isEmpty())
                return;
            const int styleNo = m_mapping.textStyle(item.styleNo);
            // The mapped numbers are compared, so "ab" and "cd" become "abcd" even when their two
            // source styles were found as one in the sheet. A waiting checkpoint prevents the
            // merge, as it needs an item that begins where it stands.
            if (m_mergeable && !m_pending && m_out->back().styleNo == styleNo && m_out->back().tag == item.tag) {
                m_out->back().text += item.text;
                return;
            }
            RichContentItem &run = push(RichContentItem());
            run.styleNo = styleNo;
            run.tag = item.tag;
            run.text = item.text;
            m_mergeable = true;
            return;
        }
        // The object is copied before its style numbers are rewritten, so the content passed in
        // keeps its own.
        auto object = std::make_shared<RichObject>(*item.object);
        object->tabStyle = m_mapping.textStyle(item.object->tabStyle);
        object->marker.listNo = m_mapping.listStyle(item.object->marker.listNo);
        RichContentItem &placed = push(RichContentItem());
        placed.kind = item.kind;
        placed.styleNo = item.kind == RichItemKind::Tab ? object->tabStyle : 0;
        placed.tag = item.tag;
        placed.object = object;
        // Called once listNo is mapped, because the counter is given the receiving sheet's list
        // styles.
        if (item.kind == RichItemKind::ListMarker)
            m_placedMarker(object);
    }

    RichContentItem placedTable(const RichContentItem &item)
    {
        const RichContentTable &from = *item.table;
        RichContentItem placed;
        placed.kind = RichItemKind::Table;
        placed.paraStart = true;
        placed.paraNo = m_mapping.paraStyle(item.paraNo);
        placed.tag = item.tag;
        auto table = std::make_shared<RichContentTable>();
        table->rows = from.rows;
        table->columns = from.columns;
        table->props = from.props;
        // One height for each row: missing ones are filled with 0, surplus ones cut off.
        table->props.rowBestHeights.resize(from.rows, 0);
        std::vector<const RichContentCell *> cells;
        for (const RichContentCell &cell : from.cells)
            cells.push_back(&cell);
        // By row, then column: (0,1) comes before (1,0). List markers are numbered as the cells
        // are placed, so this order also decides their numbers.
        std::sort(cells.begin(), cells.end(), [](const RichContentCell *a, const RichContentCell *b) {
            return std::pair(a->row, a->column) < std::pair(b->row, b->column);
        });
        for (const RichContentCell *cell : cells) {
            RichContentCell entry;
            entry.row = cell->row;
            entry.column = cell->column;
            entry.props = cell->props;
            // A placer of its own keeps the cell's open paragraph and waiting checkpoint apart
            // from the outer ones.
            entry.items = Placer(m_mapping, m_placedMarker).list(cell->items, false);
            table->cells.push_back(std::move(entry));
        }
        placed.table = std::move(table);
        return placed;
    }

    // Both are references, so the mapping and the callback must outlive the placer; the placers of
    // cells share them.
    const StyleMapping &m_mapping;
    const std::function<void(const RichObjectPtr &)> &m_placedMarker;
    RichContentItems *m_out = nullptr;
    bool m_open = false;
    int m_paraNo = 0;
    size_t m_first = 0;
    bool m_mergeable = false; // the last item is a text run the next may join
    std::optional<RichCheckpoint> m_pending;
};

} // namespace

RichPlacement::RichPlacement(RVStyle &sheet)
    : m_sheet(sheet)
{
}

std::optional<RichContentItems> RichPlacement::place(const RichContent &content)
{
    if (!isPlaceableList(content.items, false))
        return std::nullopt;
    // The styles are merged into a copy that the callback reads during the walk and that replaces
    // the sheet only at the end. A refusal has already returned by then, with sheet and counter
    // untouched.
    RVStyle sheet = m_sheet;
    const StyleMapping mapping = mergedInto(sheet, content.sheet);
    const std::function<void(const RichObjectPtr &)> number = [&](const RichObjectPtr &marker) {
        // The key is the address of the placed copy, so asking with the content's own marker
        // object does not find the text.
        m_markers.insert(marker.get(), m_lists.next(sheet.ListStyles, marker->marker));
    };
    RichContentItems items = Placer(mapping, number).list(content.items, true);
    m_sheet = std::move(sheet);
    return items;
}

std::optional<RichContentItems> RichPlacement::placeInSheet(const RichContentItems &items)
{
    if (!isPlaceableList(items, false))
        return std::nullopt;
    // The items already use the sheet's numbers, so no styles are merged and the sheet is not
    // copied.
    const StyleMapping own;
    const std::function<void(const RichObjectPtr &)> number = [&](const RichObjectPtr &marker) {
        m_markers.insert(marker.get(), m_lists.next(m_sheet.ListStyles, marker->marker));
    };
    return Placer(own, number).list(items, true);
}

RichContentItems RichPlacement::placeThroughDocument(const RichContent &content)
{
    RichDocument document;
    document.setUndoRedoEnabled(false);
    document.style() = m_sheet;
    QTextCursor cursor(&document);
    document.insertContent(cursor, content);
    RichContentItems items = document.topLevelItems(0, document.itemCount());
    // The sheet must be taken back before numbering, since numberMarkers reads the list styles
    // from it and the insertion may have added some.
    m_sheet = document.style();
    numberMarkers(items);
    return items;
}

RichContentItems RichPlacement::emptyParagraph()
{
    // An empty list passes the check, so there is always a value to dereference.
    return *placeInSheet({});
}

void RichPlacement::numberMarkers(const RichContentItems &items)
{
    for (const RichContentItem &item : items) {
        if (item.kind == RichItemKind::ListMarker && item.object)
            m_markers.insert(item.object.get(), m_lists.next(m_sheet.ListStyles, item.object->marker));
        if (item.kind == RichItemKind::Table && item.table) {
            for (const RichContentCell &cell : item.table->cells)
                numberMarkers(cell.items);
        }
    }
}
