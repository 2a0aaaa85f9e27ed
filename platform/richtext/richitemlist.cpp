// RichItemList: building the item table of the top level or of a cell from the QTextDocument.
#include "richitemlist.h"

#include "platform/richtext/richdocument.h"
#include "platform/richtext/richformat.h"
#include "platform/richtext/richworksteps.h"

#include <QTextTable>
#include <algorithm>

namespace {

// Turns the blocks and frames of a QTextDocument into a flat table of items, for the top level or
// one table cell. A look-up goes through items(), which rebuilds the table when the document's
// generation has moved on; the rebuild hands each block to a BlockScanner and makes each nested
// table a single item. cellItems gathers many cells in one walk instead, and assign can then store
// such a result in a list.
constexpr QChar ObjectCharacter(0xFFFC);

// Length 1 is the paragraph separator alone, so a marked block that has received text counts as an
// ordinary paragraph again.
bool isTableFiller(const QTextBlock &block)
{
    return block.length() == 1 && block.blockFormat().hasProperty(RichProperty::TableFiller);
}

// Collects the items of one paragraph.
class BlockScanner
{
public:
    BlockScanner(const QTextBlock &block, std::vector<RichItem> &items)
        : m_block(block)
        , m_items(items)
        , m_paraNo(block.blockFormat().intProperty(RichProperty::ParaStyle))
    {
    }

    void scan()
    {
        for (QTextBlock::iterator it = m_block.begin(); !it.atEnd(); ++it)
            addFragment(it.fragment());
        // A checkpoint still waiting at the paragraph's end needs an item to carry it, and an
        // empty paragraph needs one item of its own. Both get an empty text at the separator: a
        // block at 10 with length 1 puts it at 10.
        if (m_pendingCheckpoint >= 0 || m_itemsInBlock == 0)
            addEmptyText(m_block.position() + m_block.length() - 1);
    }

private:
    void addFragment(const QTextFragment &fragment)
    {
        const QTextCharFormat format = fragment.charFormat();
        const RichObjectPtr object = richObjectOf(format);
        if (!object) {
            addText(fragment, format);
            return;
        }
        // Neighbouring object characters of one format share a fragment, so each character becomes
        // its own item: a fragment at 20 with length 3 gives items at 20, 21 and 22.
        for (int offset = 0; offset < fragment.length(); ++offset)
            addObject(fragment.position() + offset, object, format);
    }

    void addObject(int position, const RichObjectPtr &object, const QTextCharFormat &format)
    {
        if (object->kind == RichItemKind::Checkpoint) {
            // An item holds one checkpoint, so when a second follows directly, the first is given
            // an empty text item placed at the second's position.
            if (m_pendingCheckpoint >= 0)
                addEmptyText(position);
            m_pendingCheckpoint = position;
            m_pendingObject = object;
            return;
        }
        RichItem &item = add(position, 1, format);
        item.kind = object->kind;
        item.object = object;
        if (object->kind == RichItemKind::Tab)
            item.styleNo = object->tabStyle;
    }

    void addText(const QTextFragment &fragment, const QTextCharFormat &format)
    {
        // The item count keeps back() from reaching into the paragraph before. A waiting
        // checkpoint rules out merging, since it must sit on a new item. Otherwise a run at 5 with
        // length 3 takes in a fragment at 8 if the format index is the same.
        if (m_itemsInBlock > 0 && m_pendingCheckpoint < 0) {
            RichItem &last = m_items.back();
            if (last.kind == RichItemKind::Text && last.position + last.length == fragment.position()
                && last.formatIndex == fragment.charFormatIndex()) {
                last.length += fragment.length();
                return;
            }
        }
        RichItem &item = add(fragment.position(), fragment.length(), format);
        item.formatIndex = fragment.charFormatIndex();
    }

    void addEmptyText(int position) { add(position, 0, m_block.charFormat()); }

    // Hands the waiting checkpoint to the new item and clears it, so that no later item gets it
    // too. The returned reference holds until the next item is added, as the vector may then move.
    RichItem &add(int position, int length, const QTextCharFormat &format)
    {
        RichItem item;
        item.styleNo = format.intProperty(RichProperty::TextStyle);
        item.paraNo = m_paraNo;
        item.paraStart = m_itemsInBlock == 0;
        item.position = position;
        item.length = length;
        item.checkpointPosition = m_pendingCheckpoint;
        item.checkpointObject = std::move(m_pendingObject);
        item.block = m_block;
        item.tag = format.stringProperty(RichProperty::Tag);
        m_pendingCheckpoint = -1;
        ++m_itemsInBlock;
        m_items.push_back(std::move(item));
        return m_items.back();
    }

    QTextBlock m_block;
    std::vector<RichItem> &m_items;
    int m_paraNo;
    int m_pendingCheckpoint = -1;
    RichObjectPtr m_pendingObject;
    int m_itemsInBlock = 0;
};

} // namespace

RichItemList::RichItemList(const RichDocument *document, QTextTable *table, int row, int column)
    : m_document(document)
    , m_table(table)
    , m_row(row)
    , m_column(column)
{
}

const std::vector<RichItem> &RichItemList::items() const
{
    if (!isCurrent())
        rebuild();
    return m_items;
}

QTextFrame::iterator RichItemList::begin() const
{
    if (m_table)
        return m_table->cellAt(m_row, m_column).begin();
    return m_document->rootFrame()->begin();
}

void RichItemList::rebuild() const
{
    m_items.clear();
    m_generation = m_document->generation();
    for (QTextFrame::iterator it = begin(); !it.atEnd(); ++it)
        addItems(it, m_items);
}

bool RichItemList::isCurrent() const
{
    return m_generation == m_document->generation();
}

// The items are stamped with the present generation unchecked: items gathered before an edit would
// pass as current until the next change.
void RichItemList::assign(std::vector<RichItem> items) const
{
    m_items = std::move(items);
    m_generation = m_document->generation();
}

// The result runs parallel to cells, whatever order they come in. After a stop it still has one
// list per cell, but some may be empty or incomplete.
std::vector<std::vector<RichItem>> RichItemList::cellItems(
    QTextTable *table, const QList<QTextTableCell> &cells, RichWorkSteps *steps)
{
    std::vector<std::vector<RichItem>> items(size_t(cells.size()));
    if (cells.isEmpty())
        return items;
    // The cells by where they start in the document, each walked part going to the last cell starting at or
    // before it.
    std::vector<std::pair<int, size_t>> starts;
    starts.reserve(size_t(cells.size()));
    for (qsizetype index = 0; index < cells.size(); ++index) {
        starts.emplace_back(cells[index].firstPosition(), size_t(index));
        if (steps && !steps->advance())
            return items;
    }
    // Cells of one row and column start in the order of the grid.
    if (!std::is_sorted(starts.begin(), starts.end()))
        std::sort(starts.begin(), starts.end());
    size_t next = 0;
    for (QTextFrame::iterator it = table->begin(); !it.atEnd(); ++it) {
        const int position = it.currentFrame() ? it.currentFrame()->firstPosition() : it.currentBlock().position();
        // Equality counts because a cell's first block begins right at the cell's first position.
        // With starts 10, 20 and 30, a block at 24 moves next to 2 and goes to the cell starting
        // at 20.
        while (next < starts.size() && starts[next].first <= position) {
            ++next;
            if (steps && !steps->advance())
                return items;
        }
        if (next > 0)
            addItems(it, items[starts[next - 1].second]);
    }
    return items;
}

void RichItemList::addItems(const QTextFrame::iterator &it, std::vector<RichItem> &items)
{
    if (QTextFrame *frame = it.currentFrame()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        // Frames other than tables add no item.
        if (!table)
            return;
        RichItem item;
        item.kind = RichItemKind::Table;
        item.paraStart = true;
        item.paraNo = table->format().intProperty(RichProperty::ParaStyle);
        // The item also covers the characters that open and close the table: with first position
        // 11 and last position 20 it starts at 10 and is 11 long.
        item.position = table->firstPosition() - 1;
        item.length = table->lastPosition() - table->firstPosition() + 2;
        item.table = table;
        item.tag = table->format().stringProperty(RichProperty::Tag);
        items.push_back(std::move(item));
        return;
    }
    const QTextBlock block = it.currentBlock();
    if (!isTableFiller(block))
        BlockScanner(block, items).scan();
}

int RichItemList::styleNo(int index) const
{
    const RichItem &entry = item(index);
    if (entry.kind == RichItemKind::Text)
        return entry.styleNo;
    return richCodeOf(entry.kind);
}

QString RichItemList::text(int index) const
{
    const RichItem &entry = item(index);
    if (entry.kind != RichItemKind::Text || entry.length == 0)
        return QString();
    // Item positions count from the document's start, the block's text from its own: an item at 25
    // in a block at 20 begins at offset 5.
    return entry.block.text().mid(entry.position - entry.block.position(), entry.length);
}

std::optional<RichCheckpoint> RichItemList::checkpoint(int index) const
{
    const RichItem &entry = item(index);
    if (!entry.checkpointObject)
        return std::nullopt;
    return entry.checkpointObject->checkpoint;
}

const RichItemList &RichItemList::cell(int index, int row, int column) const
{
    return m_document->cellList(item(index).table, row, column);
}

// Relies on items lying in ascending position. With items at 0, 5 and 9, position 7 gives index 1.
// A checkpoint character belongs to the item before it here, although its checkpoint is stored on
// the item after.
int RichItemList::itemAt(int position) const
{
    const std::vector<RichItem> &all = items();
    auto after = std::upper_bound(
        all.begin(), all.end(), position, [](int value, const RichItem &entry) { return value < entry.position; });
    if (after == all.begin())
        return -1;
    return int(after - all.begin()) - 1;
}
