// RichDocument: items, walks, positions, content in and out, plain text and style upkeep.
#include "richdocument.h"

#include "platform/richtext/richbuilder.h"
#include "platform/richtext/richformat.h"
#include "platform/richtext/richimagelists.h"
#include "platform/richtext/richlayoutsteps.h"
#include "platform/richtext/richlistnumbering.h"
#include "platform/richtext/richobjectrenderer.h"
#include "platform/richtext/richtableediting.h"
#include "platform/richtext/richtableparts.h"
#include "platform/richtext/richwords.h"
#include "platform/richtext/richworksteps.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/richtext/rvfreader.h"
#include "platform/richtext/rvfwriter.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextTable>
#include <unordered_map>

namespace {

// The units of a save's work that each table cell is (RichDocument::saveRvf).
constexpr qint64 UnitsPerSavedCell = 6;

// Whether the cursor's block is the first block of a table cell.
bool startsTableCell(const QTextCursor &cursor)
{
    // For nested tables currentTable gives the innermost one, so the test is about the cell that
    // directly holds the block. Outside any table it is null and the answer is false.
    const QTextTable *table = cursor.currentTable();
    return table && table->cellAt(cursor.block().position()).firstPosition() == cursor.block().position();
}

// Put between paragraphs when plain text is joined, so the text doesn't end with an extra break.
const QString ParagraphBreak = QStringLiteral("\r\n");

// A checkpoint is one object character in Qt's text but takes no room in linear positions. The
// helpers below use this test to leave it out of the count.
bool isCheckpointFormat(const QTextFormat &format)
{
    const RichObjectPtr object = richObjectOf(format);
    return object && object->kind == RichItemKind::Checkpoint;
}

// Length 1 is the paragraph separator alone, so the mark counts only while the block is empty.
// Once something is typed into a filler it is treated as an ordinary paragraph.
bool isFiller(const QTextBlock &block)
{
    return block.length() == 1 && block.blockFormat().hasProperty(RichProperty::TableFiller);
}

// Positions of checkpoint characters in a block, in order.
std::vector<int> checkpointsOf(const QTextBlock &block)
{
    std::vector<int> positions;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (isCheckpointFormat(fragment.charFormat())) {
            // Qt joins neighbouring characters of equal format into one fragment, so a fragment
            // may hold several checkpoints and each character gives its own position.
            for (int offset = 0; offset < fragment.length(); ++offset)
                positions.push_back(fragment.position() + offset);
        }
    }
    return positions;
}

// Linear length of the part of a block before position end.
int linearLength(const QTextBlock &block, int end)
{
    // For a block at 10 with a checkpoint at 12, end 15 gives 5 characters less one checkpoint, so
    // 4. A checkpoint exactly at end lies outside the part and is not taken off.
    int length = end - block.position();
    for (int checkpoint : checkpointsOf(block)) {
        if (checkpoint < end)
            --length;
    }
    return length;
}

// The document position in a block at a linear offset from the block's start (after any checkpoints there).
int positionInBlock(const QTextBlock &block, int linear)
{
    // The reverse of linearLength. Take a block at 10 holding "ab", a checkpoint at 12 and "c" at
    // 13: offset 2 steps over "a" and "b" to 12, skips the checkpoint and returns 13. An offset
    // past the text returns the position of the block's separator, 14 here.
    const std::vector<int> checkpoints = checkpointsOf(block);
    int position = block.position();
    const int end = block.position() + block.length() - 1;
    size_t next = 0;
    for (;;) {
        // Checkpoints are skipped before the offset is tested, so that offset 0 also lands behind
        // those at the block's start. Several in a row are passed together without using up any of
        // the offset.
        while (next < checkpoints.size() && checkpoints[next] == position) {
            ++position;
            ++next;
        }
        if (linear == 0 || position >= end)
            return qMin(position, end);
        ++position;
        --linear;
    }
}

// Declared ahead because tables and lists take each other out in turn: a list may hold a table,
// whose cells are lists again, to any depth of nesting.
RichContentItems extractList(const RichDocument &document, const RichItemList &list, RichWorkSteps *steps = nullptr);

// Null when the steps were stopped.
std::shared_ptr<RichContentTable> extractTable(const RichDocument &document, QTextTable *table, RichWorkSteps *steps)
{
    auto content = std::make_shared<RichContentTable>();
    content->rows = table->rows();
    content->columns = table->columns();
    content->props = table->format().property(RichProperty::TableProps).value<RichTableProps>();
    // Gives exactly one height per row, zero where none was stored. appendPart joins the heights
    // of two parts end to end, which stays in step with the rows only if each part has as many
    // heights as rows.
    content->props.rowBestHeights.resize(content->rows, 0);
    const std::vector<RichTableEditing::GridCell> places = RichTableEditing::gridCellsOf(table);
    // The document's kept lists when a walk (the controls' before saving) has just made them; else lists of
    // their own, not kept: a table of many cells would keep them all.
    const std::vector<const RichItemList *> kept = document.currentCellLists(table, places);
    // Filled only when there are no kept lists to use, with one entry per place in the same order,
    // so the same index serves both in the loop below.
    std::vector<std::vector<RichItem>> items;
    if (kept.empty()) {
        items = RichItemList::cellItems(table, RichTableEditing::cellsOf(places), steps);
        if (steps && steps->stopped())
            return nullptr;
    }
    content->cells.reserve(places.size());
    // The stored values of each cell format, read once: Qt copies a cell's format for each question.
    std::unordered_map<int, RichContentCell> formatValues;
    for (size_t index = 0; index < places.size(); ++index) {
        const RichTableEditing::GridCell &place = places[index];
        // Keyed by the format's index, so cells that share a format read its spans and props once.
        // The map's value borrows the cell type merely to hold those three fields; its row, column
        // and items stay unused.
        const auto [values, added] = formatValues.try_emplace(place.cell.tableCellFormatIndex());
        if (added) {
            const QTextCharFormat format = place.cell.format();
            values->second.rowSpan = format.tableCellRowSpan();
            values->second.columnSpan = format.tableCellColumnSpan();
            values->second.props = format.property(RichProperty::CellProps).value<RichCellProps>();
        }
        RichContentCell entry;
        entry.row = place.row;
        entry.column = place.column;
        entry.rowSpan = values->second.rowSpan;
        entry.columnSpan = values->second.columnSpan;
        entry.props = values->second.props;
        if (kept.empty()) {
            // This list lives for one turn of the loop: it takes over the items gathered for the
            // cell, is read out, and is dropped before the next cell.
            RichItemList list(&document, table, place.row, place.column);
            list.assign(std::move(items[index]));
            entry.items = extractList(document, list, steps);
        } else {
            entry.items = extractList(document, *kept[index], steps);
        }
        content->cells.push_back(std::move(entry));
        // One unit of work is counted after each cell. On a stop the cells taken out so far are
        // thrown away, and the caller must test for the stop before it uses the table.
        if (steps && !steps->advance())
            return nullptr;
    }
    return content;
}

// The rows of a table's next part appended to the table taken out so far.
void appendPart(RichContentTable &table, RichContentTable &&part)
{
    // Rows of a part count from 0, so they are shifted by the rows already there: after a first
    // part of 3 rows, the next part's row 0 becomes row 3. The row count may grow only after the
    // loop, since the shift needs the old number.
    for (RichContentCell &cell : part.cells) {
        cell.row += table.rows;
        table.cells.push_back(std::move(cell));
    }
    table.props.rowBestHeights.append(part.props.rowBestHeights);
    table.rows += part.rows;
}

RichContentItems extractRange(
    const RichDocument &document, const RichItemList &list, int from, int to, RichWorkSteps *steps = nullptr)
{
    // Takes the items from "from" up to but not including "to"; a reversed range gives nothing. An
    // empty result can also mean that the steps were stopped, so a caller that passes steps has to
    // ask them.
    RichContentItems items;
    items.reserve(size_t(std::max(0, to - from)));
    for (int index = from; index < to; ++index) {
        const RichItem &item = list.item(index);
        RichContentItem entry;
        entry.kind = item.kind;
        entry.styleNo = item.styleNo;
        entry.paraNo = item.paraNo;
        entry.paraStart = item.paraStart;
        // The page break belongs to the block, so it is noted only on the item that starts the
        // paragraph. Otherwise each item of that paragraph would carry it.
        entry.pageBreakBefore = item.paraStart && item.block.isValid()
            && (item.block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
        entry.tag = item.tag;
        entry.object = item.object;
        if (item.checkpointObject)
            entry.checkpoint = item.checkpointObject->checkpoint;
        if (item.kind == RichItemKind::Text) {
            entry.text = list.text(index);
        } else if (item.kind == RichItemKind::Table) {
            // Null after a stop, so the test that follows must come before the table is
            // dereferenced for joining.
            entry.table = extractTable(document, item.table, steps);
            if (steps && steps->stopped())
                return {};
            // A long table lies in the document as several Qt tables in a row but goes out as one.
            // A joined part adds no entry, so with three parts items.back() is still the first
            // when the third arrives, while the list's previous item is the second. A range that
            // begins with a further part keeps it as a table of its own.
            if (index > from && list.item(index - 1).table
                && RichTableParts::previousPart(item.table) == list.item(index - 1).table) {
                appendPart(*items.back().table, std::move(*entry.table));
                continue;
            }
        }
        if (steps && steps->stopped())
            return {};
        items.push_back(std::move(entry));
    }
    return items;
}

RichContentItems extractList(const RichDocument &document, const RichItemList &list, RichWorkSteps *steps)
{
    return extractRange(document, list, 0, list.count(), steps);
}

// Lets the cells of the content's tables go one by one, a unit of the steps each (freeing many cells at once takes
// long), until the steps are stopped. A table shared with anything else is left whole.
void releaseTableCells(RichContent &content, RichWorkSteps &steps)
{
    for (RichContentItem &item : content.items) {
        // A use count of 1 means this item is the sole owner, so emptying the cells can't be
        // noticed elsewhere.
        if (!item.table || item.table.use_count() != 1)
            continue;
        std::vector<RichContentCell> &cells = item.table->cells;
        // Cells go from the back, where removing one moves no others. Emptiness is tested first,
        // so that no unit is counted without a cell to free.
        while (!cells.empty() && steps.advance())
            cells.pop_back();
    }
}

template <typename Style>
std::vector<int> mergeStyles(const QList<Style> &from, const std::function<int(const Style &)> &findOrAppend)
{
    // The index is the style's number in the incoming sheet and the value its number in this
    // document's sheet. A mapping of 0, 5, 2 means that incoming style 1 is style 5 here.
    std::vector<int> mapping;
    mapping.reserve(size_t(from.size()));
    for (const Style &style : from)
        mapping.push_back(findOrAppend(style));
    return mapping;
}

// Grows the flags as needed: marking 4 in an empty list makes five flags with the last one set.
// Numbers beyond the end therefore count as unused, and negative ones are ignored.
void markUsed(std::vector<bool> &used, int number)
{
    if (number < 0)
        return;
    if (size_t(number) >= used.size())
        used.resize(size_t(number) + 1, false);
    used[size_t(number)] = true;
}

// With the mapping 0, -1, 1, style 2 becomes 1, while the removed style 1 and an unknown style 7
// both become 0. Text thus falls back to the first style and never keeps a number that points at
// nothing.
int renumbered(const std::vector<int> &mapping, int number)
{
    if (number < 0 || number >= int(mapping.size()) || mapping[size_t(number)] < 0)
        return 0;
    return mapping[size_t(number)];
}

} // namespace

RichDocument::RichDocument(QObject *parent)
    : QTextDocument(parent)
    , m_topLevel(this, nullptr, 0, 0)
{
    auto *renderer = new RichObjectRenderer(this);
    m_renderer = renderer;
    // contentsChanged, not contentsChange: Qt sends the latter only while the document has a layout.
    connect(this, &QTextDocument::contentsChanged, this, [this] { bumpGeneration(); });
    // The layout is made when first asked for (loading without one is much faster); our objects' handler goes
    // on each layout as it comes.
    auto *layoutSteps = new RichLayoutSteps(*this);
    connect(this, &QTextDocument::documentLayoutChanged, this, [this, renderer, layoutSteps] {
        documentLayout()->registerHandler(RichObjectType, renderer);
        layoutSteps->follow(documentLayout());
    });
    // Gives the first, still empty block the formats of style 0, so a new document starts in the
    // same state as an emptied one.
    clearContent();
}

RichDocument::~RichDocument() = default;

QString RichDocument::foreignNotice()
{
    return tr("This note was written by another program or is damaged: it is shown read-only and saved back "
              "unchanged.");
}

// --- walks and lists ---

const RichItemList &RichDocument::cellList(QTextTable *table, int row, int column) const
{
    // A list is made when its cell is first asked for and kept under table, row and column. It is
    // held by pointer, so references handed out earlier stay good while more cells are added;
    // clearContent drops them all.
    auto &slot = m_cells[std::make_tuple(table, row, column)];
    if (!slot)
        slot = std::make_unique<RichItemList>(this, table, row, column);
    return *slot;
}

std::vector<const RichItemList *> RichDocument::currentCellLists(
    QTextTable *table, const std::vector<RichTableEditing::GridCell> &cells) const
{
    std::vector<const RichItemList *> lists;
    lists.reserve(cells.size());
    for (const RichTableEditing::GridCell &place : cells) {
        // Looks up without creating, unlike cellList, so that a mere question leaves no empty
        // lists behind. One missing or outdated list makes the whole answer empty, which lets the
        // caller treat the table in a single way.
        const auto found = m_cells.find(std::make_tuple(table, place.row, place.column));
        if (found == m_cells.end() || !found->second->isCurrent())
            return {};
        lists.push_back(found->second.get());
    }
    return lists;
}

std::vector<const RichItemList *> RichDocument::cellLists(
    QTextTable *table, const std::vector<RichTableEditing::GridCell> &cells) const
{
    // Returns the lists in the order of the given cells. Outdated ones are collected on the way
    // and then filled together from one pass over the table, instead of one search per cell.
    std::vector<const RichItemList *> lists;
    lists.reserve(cells.size());
    std::vector<RichTableEditing::GridCell> stale;
    std::vector<const RichItemList *> staleLists;
    for (const RichTableEditing::GridCell &place : cells) {
        lists.push_back(&cellList(table, place.row, place.column));
        if (!lists.back()->isCurrent()) {
            stale.push_back(place);
            staleLists.push_back(lists.back());
        }
    }
    // One cell's list gathers itself as quickly.
    if (stale.size() > 1) {
        std::vector<std::vector<RichItem>> items = RichItemList::cellItems(table, RichTableEditing::cellsOf(stale));
        for (size_t index = 0; index < staleLists.size(); ++index)
            staleLists[index]->assign(std::move(items[index]));
    }
    return lists;
}

namespace {

// Declared ahead because walkCells and walkList call each other for tables inside cells.
bool walkList(const RichDocument &document, const RichItemList &list, std::vector<std::pair<int, int>> &path,
    RichWalkDirection direction, const std::function<bool(const RichItemPosition &)> &visit);

bool walkCells(const RichDocument &document, QTextTable *table, std::vector<std::pair<int, int>> &path,
    RichWalkDirection direction, const std::function<bool(const RichItemPosition &)> &visit)
{
    const std::vector<RichTableEditing::GridCell> cells = RichTableEditing::gridCellsOf(table);
    const std::vector<const RichItemList *> lists = document.cellLists(table, cells);
    for (size_t step = 0; step < cells.size(); ++step) {
        const size_t index = direction == RichWalkDirection::Forward ? step : cells.size() - 1 - step;
        // The path holds one row and column pair per enclosing table, outermost first. It is one
        // vector shared by the whole walk, so the pair must be taken off again before a stop is
        // passed up.
        path.emplace_back(cells[index].row, cells[index].column);
        const bool go = walkList(document, *lists[index], path, direction, visit);
        path.pop_back();
        if (!go)
            return false;
    }
    return true;
}

bool walkList(const RichDocument &document, const RichItemList &list, std::vector<std::pair<int, int>> &path,
    RichWalkDirection direction, const std::function<bool(const RichItemPosition &)> &visit)
{
    // The count is read once and references to lists are held throughout, so visit must not change
    // the document's items while the walk goes on.
    const int count = list.count();
    for (int step = 0; step < count; ++step) {
        const int index = direction == RichWalkDirection::Forward ? step : count - 1 - step;
        QTextTable *table = list.item(index).table;
        // Going backward the cells come before their table, going forward after it, so one walk is
        // the exact reverse of the other. For a text A and a table with cells x and y: A, table,
        // x, y forward, and y, x, table, A backward.
        if (direction == RichWalkDirection::Backward && table && !walkCells(document, table, path, direction, visit))
            return false;
        if (!visit(RichItemPosition { &list, index, path }))
            return false;
        if (direction == RichWalkDirection::Forward && table && !walkCells(document, table, path, direction, visit))
            return false;
    }
    return true;
}

} // namespace

bool RichDocument::walk(RichWalkDirection direction, const std::function<bool(const RichItemPosition &)> &visit) const
{
    // The result is false when visit ended the walk early and true when it went through to the
    // end.
    std::vector<std::pair<int, int>> path;
    return walkList(*this, m_topLevel, path, direction, visit);
}

// --- positions ---

int RichDocument::linearFromPosition(int position) const
{
    // Counts only the top level: a paragraph is its length without checkpoints, a table is 1, and
    // 1 more stands between neighbours. Fillers count nothing. For "ab", a table and "c", the text
    // "ab" takes 0 to 2, the table is 3 and "c" starts at 5. positionFromLinear must keep the same
    // count.
    int linear = 0;
    bool first = true;
    for (QTextFrame::iterator it = rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            auto *table = qobject_cast<QTextTable *>(frame);
            if (!table)
                continue;
            // The parts of a long table are one table: a further part follows the part before it in the walk.
            if (RichTableParts::previousPart(table)) {
                // The first part has already added the table's own unit, so one less is where the
                // table stands: 3 in the example above, whichever part the position is in.
                if (position <= frame->lastPosition())
                    return linear - 1;
                continue;
            }
            linear += first ? 0 : 1;
            first = false;
            if (position <= frame->lastPosition())
                return linear;
            linear += 1;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (isFiller(block))
            continue;
        linear += first ? 0 : 1;
        first = false;
        const int end = block.position() + block.length() - 1;
        // A position before this block was in a filler that was skipped. Raising it to the block's
        // start maps it to the beginning of the next paragraph that counts.
        if (position <= end)
            return linear + linearLength(block, qMax(position, block.position()));
        linear += linearLength(block, end);
    }
    return linear;
}

int RichDocument::positionFromLinear(int linear) const
{
    int current = 0;
    bool first = true;
    // Where a count beyond the end lands: the end of the last counted paragraph, or the position
    // just after the last table or table part.
    int last = 0;
    for (QTextFrame::iterator it = rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            auto *table = qobject_cast<QTextTable *>(frame);
            if (!table)
                continue;
            if (RichTableParts::previousPart(table)) {
                last = frame->lastPosition() + 1;
                continue;
            }
            current += first ? 0 : 1;
            first = false;
            // Any position inside a table has the same linear number, so the way back can only
            // lead to the first position of its first part.
            if (linear <= current)
                return frame->firstPosition();
            current += 1;
            last = frame->lastPosition() + 1;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (isFiller(block))
            continue;
        current += first ? 0 : 1;
        first = false;
        const int end = block.position() + block.length() - 1;
        const int length = linearLength(block, end);
        // The gap before a paragraph can leave linear smaller than current. With "ab", a table and
        // "c", the number 4 just behind the table meets current 5, and the difference of -1 is
        // raised to 0, the start of "c".
        if (linear <= current + length)
            return positionInBlock(block, qMax(0, linear - current));
        current += length;
        last = end;
    }
    return last;
}

int RichDocument::positionOfItemOffset(const RichItemList &list, int index, int offset) const
{
    const RichItem &item = list.item(index);
    // Offsets in text count from 1, where 1 is before the first character. For an item of length 3
    // at 20, offset 1 gives 20, offset 4 gives 23, and anything larger stays at 23.
    if (item.kind == RichItemKind::Text)
        return item.position + qBound(0, offset - 1, item.length);
    if (item.kind == RichItemKind::Table)
        return item.table->firstPosition();
    // Other items are a single character, with offset 0 before it and 1 or more behind it.
    return item.position + qBound(0, offset, 1);
}

bool RichDocument::mayHoldControls() const
{
    // Looks through the document's formats instead of its text, which is quick however long the
    // note is. Qt may still hold a format that no text uses any more, so true means only that a
    // control is possible, while false is certain.
    const QList<QTextFormat> formats = allFormats();
    return std::any_of(formats.begin(), formats.end(), [](const QTextFormat &format) {
        const RichObjectPtr object = richObjectOf(format);
        return object && object->kind == RichItemKind::Control;
    });
}

// --- content ---

void RichDocument::clearContent()
{
    m_foreign.reset();
    // The kept lists refer to tables that clear() is about to destroy, so they have to go first.
    m_cells.clear();
    // An emptied note shows nothing of the note shown before it: no background picture, and a plain page (clearing
    // gives the document a new root frame with its own margin).
    background = RichBackground();
    m_page = RichPage();
    clear();
    // The one block left after clearing has plain Qt formats and gets those of style 0. They come
    // from the current sheet, so a caller that changes the sheet does so before calling this.
    QTextCursor cursor(this);
    cursor.setBlockFormat(m_style.blockFormat(0));
    cursor.setBlockCharFormat(m_style.charFormat(0));
}

void RichDocument::setPage(const RichPage &page)
{
    m_page = page;
    // A page without margins of its own gets the document's margin on all four sides. Only the
    // margins are altered in the root frame's present format, so its other properties stay.
    const int own = qRound(documentMargin());
    const QMargins margins = page.margins.value_or(QMargins(own, own, own, own));
    QTextFrameFormat root = rootFrame()->frameFormat();
    root.setLeftMargin(margins.left());
    root.setTopMargin(margins.top());
    root.setRightMargin(margins.right());
    root.setBottomMargin(margins.bottom());
    rootFrame()->setFrameFormat(root);
}

RichContent RichDocument::content() const
{
    // These steps have nobody listening who could stop them, which is what makes it right to
    // dereference the result unchecked.
    RichWorkSteps unheard({}, 0);
    return *content(unheard);
}

std::optional<RichContent> RichDocument::content(RichWorkSteps &steps) const
{
    RichContent content;
    content.sheet = m_style;
    content.background = background;
    content.page = m_page;
    content.items = extractList(*this, m_topLevel, &steps);
    if (steps.stopped())
        return std::nullopt;
    return content;
}

qint64 RichDocument::tableCells() const
{
    // Every place of the grid counts, including those covered by a merged cell, but tables inside
    // cells are not looked into. The factor is widened before multiplying so that a huge table
    // can't overflow an int.
    qint64 cells = 0;
    for (int index = 0; index < m_topLevel.count(); ++index) {
        if (const QTextTable *table = m_topLevel.item(index).table)
            cells += qint64(table->rows()) * table->columns();
    }
    return cells;
}

RichContentItems RichDocument::topLevelItems(int from, int to) const
{
    return extractRange(*this, m_topLevel, from, to);
}

void RichDocument::setContent(const RichContent &content)
{
    const bool undo = isUndoRedoEnabled();
    // Switching undo off also empties Qt's undo history, so loading can't be undone and earlier
    // steps can't be replayed on the new content. The former setting comes back at the end.
    setUndoRedoEnabled(false);
    // The order matters here: clearContent formats the first block from the new sheet, and it
    // resets the background and page, so those two can be set only afterwards.
    m_style = content.sheet;
    clearContent();
    background = content.background;
    setPage(content.page);
    QTextCursor cursor(this);
    // One edit block: the layout sees one change instead of one per item.
    cursor.beginEditBlock();
    // The mapping is empty because the content's sheet has just become the document's own and its
    // style numbers already fit.
    RichBuilder(*this, StyleMapping()).insert(cursor, content.items, RichInsertMode::FreshBlock);
    cursor.endEditBlock();
    setUndoRedoEnabled(undo);
}

void RichDocument::insertContent(QTextCursor &cursor, const RichContent &content)
{
    // Styles are merged before anything is inserted, since the builder needs the new number for
    // each incoming one. The content's background and page are not taken over: inserting leaves
    // the document's own in place.
    StyleMapping mapping;
    mapping.text = mergeStyles<TFontInfo>(
        content.sheet.TextStyles, [this](const TFontInfo &style) { return m_style.findOrAppendTextStyle(style); });
    mapping.para = mergeStyles<TParaInfo>(
        content.sheet.ParaStyles, [this](const TParaInfo &style) { return m_style.findOrAppendParaStyle(style); });
    mapping.list = mergeStyles<TListInfo>(
        content.sheet.ListStyles, [this](const TListInfo &style) { return m_style.findOrAppendListStyle(style); });
    // The edit block makes the whole insertion one step for undo.
    cursor.beginEditBlock();
    RichBuilder(*this, mapping).insert(cursor, content.items, RichInsertMode::ContinueParagraph);
    cursor.endEditBlock();
}

// --- RVF ---

RichLoadResult RichDocument::loadRvf(const QByteArray &bytes)
{
    // No bytes means an empty note and not a damaged one, so it loads with a default sheet and can
    // be edited and saved as usual.
    if (bytes.isEmpty()) {
        m_style = RVStyle();
        clearContent();
        return RichLoadResult::Loaded;
    }
    RvfReadResult result = RvfReader::read(bytes);
    if (!result.content) {
        showForeign(bytes);
        return RichLoadResult::KeptForeign;
    }
    setContent(*result.content);
    return RichLoadResult::Loaded;
}

QByteArray RichDocument::saveRvf() const
{
    return *saveRvf(RichProgress());
}

// Each cell is six units of the work, so that the window answers between any two of them: found in the document,
// gathered, taken out, looked into for the form's version, written, and let go. A stop while the cells are let go
// stops the save too.
std::optional<QByteArray> RichDocument::saveRvf(const RichProgress &progress) const
{
    // The document then shows just the notice, so the kept bytes go back as they came and the
    // notice is never written into the note.
    if (m_foreign)
        return *m_foreign;
    // For example, a single table of 10 rows and 20 columns has 200 cells and makes 1200 units.
    const qint64 total = UnitsPerSavedCell * tableCells();
    RichWorkSteps taking(progress, total);
    std::optional<RichContent> whole = content(taking);
    if (!whole)
        return std::nullopt;
    // Starts at the count the first steps reached, so the reported progress runs on through both
    // stages and doesn't begin again at 0.
    RichWorkSteps writing(progress, total, taking.done());
    std::optional<QByteArray> bytes = RvfWriter::write(*whole, writing);
    releaseTableCells(*whole, writing);
    return writing.stopped() ? std::nullopt : bytes;
}

bool RichDocument::insertRvf(QTextCursor &cursor, const QByteArray &bytes)
{
    // The bytes are read completely before the document is touched, so a failure leaves it as it
    // was. Unlike loadRvf, unreadable bytes are not kept here.
    RvfReadResult result = RvfReader::read(bytes);
    if (!result.content)
        return false;
    insertContent(cursor, *result.content);
    return true;
}

bool RichDocument::loadRtf(const QByteArray &bytes, QString *error)
{
    // On failure the present content stays, including a foreign note being shown, and error is
    // filled only if the caller passed one.
    RtfReadResult result = RtfReader::read(bytes, m_style);
    if (!result.content) {
        if (error)
            *error = result.error;
        return false;
    }
    m_foreign.reset();
    setContent(*result.content);
    return true;
}

bool RichDocument::insertRtf(QTextCursor &cursor, const QByteArray &bytes, QString *error)
{
    RtfReadResult result = RtfReader::read(bytes, m_style);
    if (!result.content) {
        if (error)
            *error = result.error;
        return false;
    }
    insertContent(cursor, *result.content);
    return true;
}

QByteArray RichDocument::saveRtf() const
{
    return RtfWriter::write(*this);
}

void RichDocument::showForeign(const QByteArray &bytes)
{
    m_style = RVStyle();
    clearContent();
    QTextCursor cursor(this);
    cursor.insertText(foreignNotice(), m_style.charFormat(0));
    // Must come last, because clearContent above drops any kept bytes.
    m_foreign = bytes;
}

// --- text ---

namespace {

// What of the non-text items goes into a paragraph's text.
enum class ParagraphText { Plain, TextOnly };

void appendParagraphs(
    const RichDocument &document, const RichItemList &list, ParagraphText what, QStringList &paragraphs)
{
    for (int index = 0; index < list.count(); ++index) {
        const RichItem &item = list.item(index);
        if (item.kind == RichItemKind::Table) {
            const std::vector<RichTableEditing::GridCell> cells = RichTableEditing::gridCellsOf(item.table);
            // Each cell adds its paragraphs to the same list in grid order, and tables inside
            // cells are followed in the same way.
            for (const RichItemList *cell : document.cellLists(item.table, cells))
                appendParagraphs(document, *cell, what, paragraphs);
            continue;
        }
        // The test for an empty list guards last() below, which needs at least one paragraph to
        // add to.
        if (item.paraStart || paragraphs.isEmpty())
            paragraphs.append(QString());
        // In plain text a marker "1." before "Milk" gives "1. Milk", and objects other than tabs
        // and markers add nothing. For words each object becomes a space, so that "left", a
        // picture and "right" don't run together as one word.
        if (item.kind == RichItemKind::Text)
            paragraphs.last() += list.text(index);
        else if (what == ParagraphText::TextOnly)
            paragraphs.last() += QLatin1Char(' '); // objects part words
        else if (item.kind == RichItemKind::Tab)
            paragraphs.last() += QLatin1Char('\t');
        else if (item.kind == RichItemKind::ListMarker)
            paragraphs.last() += document.listMarkerText(item.position) + QLatin1Char(' ');
    }
}

} // namespace

QString RichDocument::plainText() const
{
    // What is on show is the notice and not the note's own text, so there is nothing to give;
    // enumerateWords keeps quiet for the same reason.
    if (m_foreign)
        return QString();
    QStringList paragraphs;
    appendParagraphs(*this, m_topLevel, ParagraphText::Plain, paragraphs);
    return paragraphs.join(ParagraphBreak);
}

void RichDocument::enumerateWords(const std::function<void(const QString &word)> &found) const
{
    if (m_foreign)
        return;
    QStringList paragraphs;
    appendParagraphs(*this, m_topLevel, ParagraphText::TextOnly, paragraphs);
    for (const QString &paragraph : std::as_const(paragraphs)) {
        // Words are sought within one paragraph at a time, so none can reach across a paragraph's
        // end.
        RichWords::forEachWord(
            paragraph, [&](qsizetype start, qsizetype length) { found(paragraph.mid(start, length)); });
    }
}

void RichDocument::setCheckpoint(const RichItemList &list, int index, const std::optional<RichCheckpoint> &checkpoint)
{
    // Copied and not referenced, because the edits below make the list outdated while the item's
    // positions are still needed.
    const RichItem item = list.item(index);
    if (item.kind == RichItemKind::Table)
        return;
    QTextCursor cursor(this);
    cursor.beginEditBlock();
    // The old checkpoint's place is used if there is one, else the item's start. Removing the old
    // character leaves the cursor there, so a new checkpoint takes its place; without a new one
    // the call just removes.
    cursor.setPosition(item.checkpointPosition >= 0 ? item.checkpointPosition : item.position);
    if (item.checkpointPosition >= 0) {
        cursor.setPosition(item.checkpointPosition + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    if (checkpoint)
        insertCheckpointCharacter(cursor, *checkpoint);
    cursor.endEditBlock();
}

void RichDocument::insertCheckpoint(int position, const RichCheckpoint &checkpoint)
{
    QTextCursor cursor(this);
    cursor.setPosition(position);
    cursor.beginEditBlock();
    insertCheckpointCharacter(cursor, checkpoint);
    cursor.endEditBlock();
}

void RichDocument::insertCheckpointCharacter(QTextCursor &cursor, const RichCheckpoint &checkpoint)
{
    auto object = std::make_shared<RichObject>();
    object->kind = RichItemKind::Checkpoint;
    object->checkpoint = checkpoint;
    QTextCharFormat format;
    format.setObjectType(RichObjectType);
    format.setProperty(RichProperty::Object, QVariant::fromValue(RichObjectPtr(object)));
    // Left unset for an empty tag, so that having the property at all means there is a tag;
    // restyle relies on that.
    if (!checkpoint.tag.isEmpty())
        format.setProperty(RichProperty::Tag, checkpoint.tag);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

void RichDocument::addPlainText(const QString &text, int styleNo, int paraNo)
{
    // The pair is tried first, so a Windows line end counts as one break. "a\r\n\r\nb" gives three
    // paragraphs with an empty one in the middle, and an empty text still gives one empty
    // paragraph.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    RichContentItems items;
    for (const QString &line : text.split(lineBreak)) {
        RichContentItem item;
        item.styleNo = styleNo;
        item.paraNo = paraNo;
        item.paraStart = true;
        item.text = line;
        items.push_back(std::move(item));
    }
    // An untouched document has one item without text or checkpoint. The first line then goes into
    // that block; starting a new paragraph would leave a blank line on top.
    const bool empty = itemCount() == 1 && m_topLevel.item(0).length == 0 && !m_topLevel.item(0).checkpointObject;
    QTextCursor cursor(this);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    RichBuilder(*this, StyleMapping())
        .insert(cursor, items, empty ? RichInsertMode::FreshBlock : RichInsertMode::NewParagraph);
    cursor.endEditBlock();
}

// --- styles ---

void RichDocument::restyle()
{
    QTextCursor cursor(this);
    cursor.beginEditBlock();
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        // Formats are built anew from the sheet by the style number stored in the block. Whatever
        // doesn't come from the style, such as the filler mark and the page break, must be carried
        // over by hand or it is lost.
        QTextBlockFormat format = m_style.blockFormat(block.blockFormat().intProperty(RichProperty::ParaStyle));
        if (block.blockFormat().hasProperty(RichProperty::TableFiller))
            format.setProperty(RichProperty::TableFiller, true);
        format.setPageBreakPolicy(block.blockFormat().pageBreakPolicy());
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
        const QTextCharFormat blockChars = m_style.charFormat(block.charFormat().intProperty(RichProperty::TextStyle));
        // The first block of a table cell shares its char format with the cell (spans, colours, borders): merge,
        // never set.
        if (startsTableCell(cursor))
            cursor.mergeBlockCharFormat(blockChars);
        else
            cursor.setBlockCharFormat(blockChars);
        // Gathered before any change, since setting a format can split or join the fragments that
        // the iterator is going through.
        std::vector<QTextFragment> fragments;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            fragments.push_back(it.fragment());
        for (const QTextFragment &fragment : fragments) {
            const QTextCharFormat old = fragment.charFormat();
            const RichObjectPtr object = richObjectOf(old);
            // A tab is the one object drawn in a text style, kept in its tabStyle; the rest keep
            // their formats untouched.
            if (object && object->kind != RichItemKind::Tab)
                continue;
            QTextCharFormat format
                = m_style.charFormat(object ? object->tabStyle : old.intProperty(RichProperty::TextStyle));
            if (object) {
                format.setObjectType(RichObjectType);
                format.setProperty(RichProperty::Object, old.property(RichProperty::Object));
            }
            if (old.hasProperty(RichProperty::Tag)) {
                format.setProperty(RichProperty::Tag, old.property(RichProperty::Tag));
                // The new format is a link if its style says so, and the link's target is the
                // item's tag. It has to be set again because the style knows nothing of the tag.
                if (format.isAnchor())
                    format.setAnchorHref(old.stringProperty(RichProperty::Tag));
            }
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    cursor.endEditBlock();
}

void RichDocument::deleteUnusedStyles()
{
    std::vector<bool> usedText, usedPara, usedList;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        markUsed(usedPara, block.blockFormat().intProperty(RichProperty::ParaStyle));
        // A block of length 1 has no fragments, so its text style can be seen only in the block's
        // own character format. Without this the style of an empty paragraph would be taken as
        // unused.
        if (block.length() == 1)
            markUsed(usedText, block.charFormat().intProperty(RichProperty::TextStyle));
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const RichObjectPtr object = richObjectOf(format);
            if (!object)
                markUsed(usedText, format.intProperty(RichProperty::TextStyle));
            else if (object->kind == RichItemKind::Tab)
                markUsed(usedText, object->tabStyle);
            else if (object->kind == RichItemKind::ListMarker)
                markUsed(usedList, object->marker.listNo);
        }
    }
    // From here until renumberStyles is done, the sheet has the new numbers and the document the
    // old ones, so nothing may look up a style in between.
    const StyleRenumbering renumbering = m_style.deleteUnusedStyles(usedText, usedPara, usedList);
    if (renumbering.changesAnything())
        renumberStyles(renumbering);
}

void RichDocument::renumberStyles(const StyleRenumbering &renumbering)
{
    // To be run exactly once per renumbering, as the numbers it writes look just like old ones.
    // With the mapping 0, -1, 1, 2, style 3 becomes 2, and a second run would turn that into 1.
    QTextCursor cursor(this);
    cursor.beginEditBlock();
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        cursor.setPosition(block.position());
        QTextBlockFormat blockFormat = block.blockFormat();
        blockFormat.setProperty(
            RichProperty::ParaStyle, renumbered(renumbering.para, blockFormat.intProperty(RichProperty::ParaStyle)));
        cursor.setBlockFormat(blockFormat);
        // Starts from the block's present format and changes the number alone, so no style is
        // applied afresh as it is in restyle.
        QTextCharFormat blockChars = block.charFormat();
        blockChars.setProperty(
            RichProperty::TextStyle, renumbered(renumbering.text, blockChars.intProperty(RichProperty::TextStyle)));
        cursor.setBlockCharFormat(blockChars);
        std::vector<QTextFragment> fragments;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            fragments.push_back(it.fragment());
        for (const QTextFragment &fragment : fragments) {
            QTextCharFormat format = fragment.charFormat();
            format.setProperty(
                RichProperty::TextStyle, renumbered(renumbering.text, format.intProperty(RichProperty::TextStyle)));
            if (const RichObjectPtr object = richObjectOf(format)) {
                // The object is shared by pointer, also with content taken out by extractRange.
                // Changing it in place would alter numbers there that still belong to the old
                // sheet, so the format gets a changed copy.
                auto copy = std::make_shared<RichObject>(*object);
                copy->tabStyle = renumbered(renumbering.text, object->tabStyle);
                if (object->kind == RichItemKind::ListMarker)
                    copy->marker.listNo = renumbered(renumbering.list, object->marker.listNo);
                format.setProperty(RichProperty::Object, QVariant::fromValue(RichObjectPtr(copy)));
            }
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    cursor.endEditBlock();
}

QImage RichDocument::imageListPicture(const QString &listName, int index) const
{
    return RichImageLists::picture(listName, index);
}

QString RichDocument::listMarkerText(int position) const
{
    // A marker's number depends on the markers before it, so all are worked out together and kept
    // until the document's generation changes. Asking for every marker in turn then costs one
    // numbering.
    if (m_markerGeneration != m_generation) {
        m_markerTexts = RichListNumbering::number(*this);
        m_markerGeneration = m_generation;
    }
    // Looked up by the marker's document position; a position without a marker gives an empty
    // text.
    return m_markerTexts.value(position);
}
