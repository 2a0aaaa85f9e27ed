// RichBuilder: paragraphs, text runs, object characters and tables put into the QTextDocument.
#include "richbuilder.h"

#include "platform/graphics/color.h"
#include "platform/richtext/richcellformats.h"
#include "platform/richtext/richcontenttext.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richformat.h"
#include "platform/richtext/richtableediting.h"
#include "platform/richtext/richtableparts.h"
#include "platform/richtext/richtableformat.h"

#include <QTextTable>

#include <algorithm>

namespace {

// Turns rich content items into paragraphs, formatted text, object characters and tables of a
// QTextDocument at a cursor. insert walks the items and insertItem places them, while flags such
// as m_fresh and m_continueFirst tell startParagraph whether the current block can be reused.
// Tables go through insertTable or appendRows, and the contents of their cells come back to insert
// through fillCell. Long top-level tables are made as several parts, listed in m_lastParts. Style
// numbers pass through the mapping, and the formats derived from them are kept for reuse.
int mappedNumber(const std::vector<int> &mapping, int number)
{
    if (number >= 0 && number < int(mapping.size()))
        return mapping[size_t(number)];
    return mapping.empty() ? number : 0;
}

} // namespace

// With an empty mapping the number passes unchanged; otherwise a number the mapping does not
// cover, negative ones included, becomes 0. With the mapping {3, 5}, number 1 gives 5 and number 2
// gives 0. The paragraph and list numbers follow the same rule.
int StyleMapping::textStyle(int styleNo) const
{
    return mappedNumber(text, styleNo);
}

int StyleMapping::paraStyle(int paraNo) const
{
    return mappedNumber(para, paraNo);
}

int StyleMapping::listStyle(int listNo) const
{
    return mappedNumber(list, listNo);
}

RichBuilder::RichBuilder(RichDocument &document, const StyleMapping &mapping)
    : m_document(document)
    , m_mapping(mapping)
{
}

// FreshBlock means that the cursor stands in an empty block which the first paragraph takes over;
// ContinueParagraph lets the first item run on in the cursor's paragraph. In any other mode an
// item with paraStart opens a new block.
void RichBuilder::insert(QTextCursor &cursor, const RichContentItems &items, RichInsertMode mode)
{
    m_fresh = mode == RichInsertMode::FreshBlock;
    m_continueFirst = mode == RichInsertMode::ContinueParagraph;
    m_afterTable = false;
    // A run of plain tabs is inserted in one go, so the index moves on by the length of the run,
    // and by 1 where plainTabRun gives 0.
    for (size_t index = 0; index < items.size();) {
        const int tabs = plainTabRun(items, index);
        insertItem(cursor, items[index], tabs);
        index += size_t(std::max(1, tabs));
    }
    // A list that ends with a table leaves the empty block Qt keeps after it (length 1 is just the
    // block's separator). It is marked as filler because no paragraph has taken it over.
    if (m_fresh && m_afterTable && cursor.block().length() == 1)
        markFiller(cursor);
}

// Gives 0 when the item at from is not a plain tab. The run ends before a tab that has a tag or a
// checkpoint, starts a paragraph or has another style, since one insertion can carry just one
// format: three tabs of style 2 followed by one of style 1 give 3.
int RichBuilder::plainTabRun(const RichContentItems &items, size_t from)
{
    const auto plainTab = [](const RichContentItem &item) {
        return item.kind == RichItemKind::Tab && item.tag.isEmpty() && !item.checkpoint;
    };
    if (!plainTab(items[from]))
        return 0;
    const int styleNo = items[from].object->tabStyle;
    size_t end = from + 1;
    while (
        end < items.size() && plainTab(items[end]) && !items[end].paraStart && items[end].object->tabStyle == styleNo)
        ++end;
    return int(end - from);
}

void RichBuilder::insertItem(QTextCursor &cursor, const RichContentItem &item, int tabs)
{
    if (item.kind == RichItemKind::Table) {
        insertTable(cursor, item);
        return;
    }
    if (item.paraStart)
        startParagraph(cursor, item);
    // Cleared after startParagraph, which reads these flags, and before the next item, for which
    // the current block is no longer empty.
    m_continueFirst = false;
    m_fresh = false;
    m_afterTable = false;
    m_cellHoldsChars = false;
    // The checkpoint becomes an object character of its own in front of the item, so it takes up
    // one position in the document.
    if (item.checkpoint) {
        auto checkpoint = std::make_shared<RichObject>();
        checkpoint->kind = RichItemKind::Checkpoint;
        checkpoint->checkpoint = *item.checkpoint;
        insertObject(cursor, checkpoint, item.checkpoint->tag);
    }
    if (item.kind == RichItemKind::Text) {
        // An empty text inserts nothing, but its paragraph has been started above, which is how
        // empty paragraphs come about.
        if (!item.text.isEmpty())
            cursor.insertText(item.text, textFormat(item.styleNo, item.tag));
    } else if (tabs > 0)
        cursor.insertText(
            QString(tabs, QChar::ObjectReplacementCharacter), tabFormat(m_mapping.textStyle(item.object->tabStyle)));
    else
        insertObject(cursor, mapped(item.object), item.tag);
}

// Takes over the current block when it is fresh and otherwise opens a new one. When the first item
// continues a paragraph, neither happens, and that item's paragraph style and page break are
// dropped.
void RichBuilder::startParagraph(QTextCursor &cursor, const RichContentItem &item)
{
    const int styleNo = item.kind == RichItemKind::Text ? item.styleNo : 0;
    QTextBlockFormat block = paraFormat(m_mapping.paraStyle(item.paraNo));
    if (item.pageBreakBefore)
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    const QTextCharFormat &chars = styleFormat(m_mapping.textStyle(styleNo));
    if (m_fresh) {
        // The first block of a cell shares its char format with the cell (spans, colours): merge, never set.
        cursor.setBlockFormat(block);
        // When the cell's format already includes the text style, merging it again would be a
        // second change of the same cell for nothing.
        if (!m_cellHoldsChars)
            cursor.mergeBlockCharFormat(chars);
    } else if (!m_continueFirst) {
        cursor.insertBlock(block, chars);
    }
}

void RichBuilder::insertObject(QTextCursor &cursor, const RichObjectPtr &object, const QString &tag)
{
    cursor.insertText(objectCharacter(), objectFormat(object, tag));
}

// The tab style number must already be mapped, as it is used here directly. A tab starts from its
// text style's format; other objects start from an empty one.
QTextCharFormat RichBuilder::objectFormat(const RichObjectPtr &object, const QString &tag)
{
    QTextCharFormat format;
    if (object->kind == RichItemKind::Tab)
        format = styleFormat(object->tabStyle);
    format.setObjectType(RichObjectType);
    format.setProperty(RichProperty::Object, QVariant::fromValue(object));
    if (!tag.isEmpty())
        format.setProperty(RichProperty::Tag, tag);
    return format;
}

const QString &RichBuilder::objectCharacter()
{
    static const QString character(QChar::ObjectReplacementCharacter);
    return character;
}

void RichBuilder::insertTable(QTextCursor &cursor, const RichContentItem &item)
{
    const RichContentTable &content = *item.table;
    // Qt puts the table after the cursor's block, splitting it when the cursor is inside.
    if (m_fresh)
        markFiller(cursor);
    QTextTableFormat format = RichTableFormat::tableFormat(content.props);
    format.setProperty(RichProperty::ParaStyle, m_mapping.paraStyle(item.paraNo));
    if (!item.tag.isEmpty())
        format.setProperty(RichProperty::Tag, item.tag);
    m_lastParts.clear();
    // A table that does not qualify for parts is made whole, and m_lastParts then holds just that
    // table.
    if (takesParts(cursor, content)) {
        insertParts(cursor, content, format);
    } else {
        QTextTable *table = cursor.insertTable(content.rows, content.columns, format);
        m_lastTable = table;
        m_lastParts = { table };
        fillTable(table, content);
        // The last position lies in the last cell, so the next block is the one after the table,
        // where the following items go.
        cursor = table->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
    }
    // If that block is empty, the next paragraph takes it over. If the table split a paragraph,
    // the block holds the rest of its text, and the next paragraph needs a block of its own.
    m_fresh = cursor.block().length() == 1;
    m_continueFirst = false;
    m_afterTable = true;
    m_cellHoldsChars = false;
}

void RichBuilder::fillTable(QTextTable *table, const RichContentTable &content)
{
    // One builder for every cell: the cells share the formats it derives.
    RichBuilder cells(m_document, m_mapping);
    if (RichContentText::isPlainGrid(content)) {
        cells.fillPlainGrid(table, content);
        return;
    }
    // A cell's format holds its spans, so the formats go first and the merging after them.
    for (const RichContentCell &cell : content.cells)
        table->cellAt(cell.row, cell.column).setFormat(RichTableFormat::cellFormat(cell.props, content.props));
    mergeGridCells(table, { content.cells.data(), content.cells.size() }, 0);
    for (const RichContentCell &cell : content.cells)
        cells.fillCell(table->cellAt(cell.row, cell.column).firstCursorPosition(), cell, false);
    RichTableEditing::applyColumnWidths(table);
}

// Parts are used for a plain grid with more rows than one part holds, placed directly in the
// document's root frame. Tables nested in cells stay whole.
bool RichBuilder::takesParts(const QTextCursor &cursor, const RichContentTable &content) const
{
    if (content.rows <= RichTableParts::rowsPerPart(content.columns) || cursor.currentFrame() != m_document.rootFrame()
        || !RichContentText::isPlainGrid(content))
        return false;
    // Parts take the cells row after row.
    return std::is_sorted(content.cells.begin(), content.cells.end(),
        [](const RichContentCell &left, const RichContentCell &right) { return left.row < right.row; });
}

void RichBuilder::insertParts(QTextCursor &cursor, const RichContentTable &content, const QTextTableFormat &format)
{
    const int partRows = RichTableParts::rowsPerPart(content.columns);
    RichBuilder cells(m_document, m_mapping);
    QList<QTextLength> widths;
    size_t nextCell = 0;
    QTextTable *previous = nullptr;
    // If a part held 100 rows, a table of 250 would become parts of 100, 100 and 50 rows, with
    // firstRow at 0, 100 and 200.
    for (int firstRow = 0; firstRow < content.rows; firstRow += partRows) {
        const int rows = std::min(partRows, content.rows - firstRow);
        RichTableProps props = content.props;
        props.rowBestHeights = content.props.rowBestHeights.mid(firstRow, rows);
        const size_t begin = nextCell;
        // Takes the cells of this part as one unbroken range, which works because takesParts has
        // checked that they are sorted by row.
        while (nextCell < content.cells.size() && content.cells[nextCell].row < firstRow + rows)
            ++nextCell;
        QTextTableFormat partFormat = format;
        partFormat.setProperty(RichProperty::TableProps, QVariant::fromValue(props));
        // The two flags say whether a part comes before this one and whether another follows.
        RichTableParts::shapePart(partFormat, previous != nullptr, firstRow + rows < content.rows);
        QTextTable *table = cursor.insertTable(rows, content.columns, partFormat);
        if (previous)
            markJointBefore(table);
        // The shift turns table rows into rows of the part: with firstRow 100, cell row 120 goes
        // to row 20.
        cells.fillGridCells(table, props, { content.cells.data() + begin, nextCell - begin }, -firstRow);
        // The widths are worked out once, on the first part, and given to all parts so that their
        // columns line up.
        if (!previous)
            widths = RichTableParts::sharedColumnWidths(table, bestWidths(content));
        RichTableEditing::setColumnWidths(table, widths);
        cursor = table->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
        previous = table;
        m_lastParts.push_back(table);
    }
    m_lastTable = previous;
}

// The position right before a table's first one lies in the block in front of it, here the block
// that separates two parts.
void RichBuilder::markJointBefore(QTextTable *table)
{
    QTextCursor joint(&m_document);
    joint.setPosition(table->firstPosition() - 1);
    markFiller(joint);
}

// A column takes its width from the topmost cell with a non-zero bestWidth, in whatever order the
// cells come: with 0 in row 0, 80 in row 1 and 120 in row 2 the result is 80. A column without one
// keeps the default variable length.
QList<QTextLength> RichBuilder::bestWidths(const RichContentTable &content)
{
    QList<QTextLength> widths(content.columns);
    std::vector<int> widthRows(size_t(content.columns), content.rows);
    for (const RichContentCell &cell : content.cells) {
        if (cell.props.bestWidth != 0 && cell.row < widthRows[size_t(cell.column)]) {
            widthRows[size_t(cell.column)] = cell.row;
            widths[cell.column] = RichTableFormat::bestWidthLength(cell.props.bestWidth);
        }
    }
    return widths;
}

// Each cell's format takes the text style of its first paragraph at once, instead of in a second change of the
// cell when the paragraph starts; the column widths come from the content instead of being read back cell by cell.
void RichBuilder::fillPlainGrid(QTextTable *table, const RichContentTable &content)
{
    fillGridRows(table, content, 0);
    RichTableEditing::setColumnWidths(table, bestWidths(content));
}

// Returns the table that holds the last rows, which is a new part when the given one had no room.
// A caller that appends again must go on from the returned table.
QTextTable *RichBuilder::appendRows(QTextTable *table, const RichContentTable &rows)
{
    const int partRows = RichTableParts::rowsPerPart(table->columns());
    // Qt lists a table made inside an edit among the document's frames only once the edit ends: the frame the table
    // lies in is the one holding the place right before it.
    QTextCursor before(&m_document);
    before.setPosition(table->firstPosition() - 1);
    const bool topLevel = before.currentFrame() == m_document.rootFrame();
    const auto byRow = [](const RichContentCell &left, const RichContentCell &right) { return left.row < right.row; };
    // The rows go in part by part: their cells row after row (as they come, mostly).
    std::vector<RichContentCell> sorted;
    // The copy is made just for unsorted rows; the stable sort keeps cells of one row in their
    // given order.
    if (!std::is_sorted(rows.cells.begin(), rows.cells.end(), byRow)) {
        sorted = rows.cells;
        std::stable_sort(sorted.begin(), sorted.end(), byRow);
    }
    const std::vector<RichContentCell> &cells = sorted.empty() ? rows.cells : sorted;
    RichCellFormats formats(rows.props);
    // The parts the rows go on from: the table's own when the builder did not put it in.
    if (m_lastParts.empty() || m_lastParts.back() != table)
        m_lastParts = RichTableParts::partsOf(table);
    size_t nextCell = 0;
    bool partFull = false;
    for (int firstRow = 0; firstRow < rows.rows;) {
        // A nested table takes all remaining rows. At top level, with 100 rows to a part, 130 rows
        // added to a table of 90 go in as 10, then a new part of 100, then one of 20.
        const int room = !topLevel ? rows.rows - firstRow : partFull ? 0 : partRows - table->rows();
        const int wanted = std::min(room <= 0 ? partRows : room, rows.rows - firstRow);
        const int count = rowsKeepingMergedCells(
            { cells.data() + nextCell, cells.size() - nextCell }, firstRow, wanted, room <= 0, rows.rows);
        // Fewer rows than wanted means that a merged cell would have crossed the end, so the next
        // round starts a new part even if this one has room. With a count of 0 that round is sure
        // to advance, because a new part gets at least one row.
        partFull = count < wanted;
        if (count == 0)
            continue;
        const size_t begin = nextCell;
        while (nextCell < cells.size() && cells[nextCell].row < firstRow + count)
            ++nextCell;
        const std::span<const RichContentCell> rowCells { cells.data() + begin, nextCell - begin };
        // The new cells are made in the format of the rows' first cell, which most cells share.
        const QTextCharFormat cellFormat
            = rowCells.empty() ? QTextCharFormat() : gridCellFormat(formats, rowCells.front());
        MadeRows made;
        int shift = 0;
        if (room <= 0) {
            table = appendPart(table, count, cellFormat, made);
            m_lastParts.push_back(table);
        } else {
            // Read before the rows are appended, so it is the index of the first new row. With 90
            // rows present and firstRow 0, cell row 3 lands in row 93.
            shift = table->rows();
            appendRowsIn(table, count, cellFormat, made);
        }
        mergeGridCells(table, rowCells, shift - firstRow);
        fillGridCells(table, formats, rowCells, shift - firstRow, made);
        keepRowHeights(table, shift, rows.props.rowBestHeights.mid(firstRow, count));
        firstRow += count;
    }
    m_lastTable = table;
    return table;
}

// Gives how many rows from firstRow on can go in without cutting a merged cell. The cells must be
// sorted by row and start at firstRow or later. The result can be 0 when rows go into an existing
// part, and can exceed count for a new one.
int RichBuilder::rowsKeepingMergedCells(
    std::span<const RichContentCell> cells, int firstRow, int count, bool newPart, int allRows)
{
    // Treats a row span below 1 as 1 and ends a span at the last row there is, so a span reaching
    // past the content does not count as cut.
    const auto spanEnd
        = [allRows](const RichContentCell &cell) { return std::min(cell.row + std::max(1, cell.rowSpan), allRows); };
    int end = firstRow + count;
    // Repeats because moving the end up can cut an earlier cell. With 10 rows wanted, a cell at
    // row 8 spanning 4 moves the end to 8; a cell at row 6 spanning 3 then reaches row 9, so the
    // end becomes 6.
    for (bool cut = true; cut;) {
        cut = false;
        for (const RichContentCell &cell : cells) {
            if (cell.row >= end)
                break;
            if (spanEnd(cell) > end) {
                end = cell.row;
                cut = true;
                break;
            }
        }
    }
    if (end > firstRow || !newPart)
        return end - firstRow;
    // A merged cell taller than a part: the part takes every row it spans.
    end = firstRow + count;
    // The end may grow while the loop runs, which brings in further cells: with 10 rows wanted, a
    // cell at row 0 spanning 12 moves it to 12, and one at row 11 spanning 3 then moves it to 14.
    for (const RichContentCell &cell : cells) {
        if (cell.row >= end)
            break;
        end = std::max(end, spanEnd(cell));
    }
    return end - firstRow;
}

void RichBuilder::mergeGridCells(QTextTable *table, std::span<const RichContentCell> cells, int rowShift)
{
    for (const RichContentCell &cell : cells) {
        if (cell.rowSpan > 1 || cell.columnSpan > 1)
            table->mergeCells(rowShift + cell.row, cell.column, cell.rowSpan, cell.columnSpan);
    }
}

void RichBuilder::keepRowHeights(QTextTable *table, int firstRow, const QList<int> &heights)
{
    // Heights that are all 0, or an empty list, hold nothing to keep, so the table's format is
    // left alone.
    if (std::all_of(heights.cbegin(), heights.cend(), [](int height) { return height == 0; }))
        return;
    QTextTableFormat format = table->format();
    RichTableProps props = format.property(RichProperty::TableProps).value<RichTableProps>();
    // Fills up the list with zeros to the first new row, so that list index and table row agree
    // even if earlier rows never stored heights.
    props.rowBestHeights.resize(firstRow, 0);
    props.rowBestHeights.append(heights);
    format.setProperty(RichProperty::TableProps, QVariant::fromValue(props));
    table->setFormat(format);
}

// A row Qt appends takes the format of the character that ends the table, which is also the char format of the
// block after the table: that block is given the cells' format meanwhile and its own back after.
void RichBuilder::appendRowsIn(QTextTable *table, int count, const QTextCharFormat &cellFormat, MadeRows &made)
{
    if (count <= 0)
        return;
    if (!cellFormat.isValid()) {
        table->appendRows(count);
        return;
    }
    // Rows from this index on are created with cellFormat. It is passed on in made, so that
    // fillGridCells changes only what differs there.
    const int firstRow = table->rows();
    QTextCursor after(&m_document);
    after.setPosition(table->lastPosition() + 1);
    const QTextCharFormat afterChars = after.blockCharFormat();
    after.setBlockCharFormat(cellFormat);
    table->appendRows(count);
    // Appending moves the block after the table, so its position is looked up again before its own
    // format is put back.
    after.setPosition(table->lastPosition() + 1);
    after.setBlockCharFormat(afterChars);
    made.firstRow = firstRow;
    made.cellFormat = cellFormat;
}

// Works on the parts left by the last insertTable or appendRows, so it belongs after them.
void RichBuilder::alignLastTable()
{
    RichTableParts::alignColumns(m_lastParts);
}

QTextTable *RichBuilder::appendPart(QTextTable *last, int rows, const QTextCharFormat &cellFormat, MadeRows &made)
{
    QTextTableFormat lastFormat = last->format();
    // The old last part now has a successor, so its format is reshaped before the new part's
    // format is derived from it.
    RichTableParts::shapePart(lastFormat, RichTableParts::continues(last), true);
    last->setFormat(lastFormat);
    QTextTableFormat format = lastFormat;
    RichTableProps props = format.property(RichProperty::TableProps).value<RichTableProps>();
    // The copied properties hold the row heights of the previous part. They are replaced by zeros,
    // and keepRowHeights enters the real ones later.
    props.rowBestHeights = QList<int>(rows, 0);
    format.setProperty(RichProperty::TableProps, QVariant::fromValue(props));
    RichTableParts::shapePart(format, true, false);
    QTextCursor cursor(&m_document);
    cursor.setPosition(last->lastPosition() + 1);
    // The block after the table stays as it was (a paragraph, or the filler Qt keeps after a table).
    const QTextBlockFormat afterFormat = cursor.blockFormat();
    const QTextCharFormat afterChars = cursor.blockCharFormat();
    // With a cell format to hand out, the part starts with one row and gets the others through
    // appendRowsIn, which can create them in that format. The first row is given its format in
    // fillGridCells.
    QTextTable *part = cursor.insertTable(cellFormat.isValid() ? 1 : rows, last->columns(), format);
    appendRowsIn(part, part->rows() < rows ? rows - 1 : 0, cellFormat, made);
    // The block that followed the old part now separates the two parts and becomes filler, while
    // the block after the new part gets the formats saved above.
    markJointBefore(part);
    QTextCursor after(&m_document);
    after.setPosition(part->lastPosition() + 1);
    after.setBlockFormat(afterFormat);
    after.setBlockCharFormat(afterChars);
    return part;
}

void RichBuilder::fillGridRows(QTextTable *table, const RichContentTable &content, int firstRow)
{
    fillGridCells(table, content.props, { content.cells.data(), content.cells.size() }, firstRow);
}

void RichBuilder::fillGridCells(
    QTextTable *table, const RichTableProps &props, std::span<const RichContentCell> cells, int rowShift)
{
    RichCellFormats formats(props);
    fillGridCells(table, formats, cells, rowShift, MadeRows());
}

// Fills the cells at rowShift plus their own row. Rows before made.firstRow get their whole
// format; later rows already have made.cellFormat and need just the difference.
void RichBuilder::fillGridCells(QTextTable *table, RichCellFormats &formats, std::span<const RichContentCell> cells,
    int rowShift, const MadeRows &made)
{
    // Per column: the last format a made cell was given there and what it changes in the made cells' format.
    std::vector<std::pair<QTextCharFormat, std::optional<QTextCharFormat>>> changes;
    for (const RichContentCell &cell : cells) {
        const int row = rowShift + cell.row;
        QTextTableCell target = table->cellAt(row, cell.column);
        QTextCursor cellCursor = target.firstCursorPosition();
        const QTextCharFormat &format = gridCellFormat(formats, cell);
        if (row < made.firstRow) {
            target.setFormat(format);
        } else if (format != made.cellFormat) {
            if (size_t(cell.column) >= changes.size())
                changes.resize(size_t(cell.column) + 1);
            auto &[changedTo, change] = changes[size_t(cell.column)];
            // The difference is worked out again only when the format changes within the column,
            // so a column of equally formatted cells computes it once.
            if (changedTo != format) {
                changedTo = format;
                change = RichTableFormat::cellFormatChange(made.cellFormat, format);
            }
            // Without a difference that can be merged, the whole format is set; an empty
            // difference needs no change at all.
            if (!change)
                target.setFormat(format);
            else if (!change->properties().isEmpty())
                cellCursor.mergeBlockCharFormat(*change);
        }
        // A style of 0 or more means that the cell format already includes the first paragraph's
        // text style, so startParagraph need not merge it.
        fillCell(cellCursor, cell, firstParagraphStyle(cell.items) >= 0);
    }
}

const QTextCharFormat &RichBuilder::gridCellFormat(RichCellFormats &formats, const RichContentCell &cell)
{
    const int styleNo = firstParagraphStyle(cell.items);
    return formats.format(cell.column, cell.props, styleNo, styleNo >= 0 ? styleFormat(styleNo) : QTextCharFormat());
}

// Gives the mapped and validated text style, or -1 when the cell is empty or does not begin with a
// paragraph. The choice of style, 0 for anything but text, must match startParagraph, which skips
// its own merge on the strength of this result.
int RichBuilder::firstParagraphStyle(const RichContentItems &items)
{
    if (items.empty() || !items.front().paraStart || items.front().kind == RichItemKind::Table)
        return -1;
    const RichContentItem &first = items.front();
    return m_document.style().validTextStyle(m_mapping.textStyle(first.kind == RichItemKind::Text ? first.styleNo : 0));
}

// A new cell already has one empty block, hence FreshBlock. The flag is reset afterwards because a
// cell without items would leave it set for the next insertion.
void RichBuilder::fillCell(QTextCursor cellCursor, const RichContentCell &cell, bool holdsChars)
{
    m_cellHoldsChars = holdsChars;
    insert(cellCursor, cell.items, RichInsertMode::FreshBlock);
    m_cellHoldsChars = false;
}

// Replaces the whole block format with that of paragraph style 0 plus the filler property, so
// nothing of the block's earlier format remains.
void RichBuilder::markFiller(QTextCursor &cursor)
{
    QTextBlockFormat format = m_document.style().blockFormat(0);
    format.setProperty(RichProperty::TableFiller, true);
    cursor.setBlockFormat(format);
}

// Derives a format on first use and keeps it under its validated number. A later call may enlarge
// the list, so the reference should not be held across calls.
const QTextBlockFormat &RichBuilder::paraFormat(int paraNo)
{
    paraNo = m_document.style().validParaStyle(paraNo);
    if (size_t(paraNo) >= m_paraFormats.size())
        m_paraFormats.resize(size_t(paraNo) + 1);
    std::optional<QTextBlockFormat> &format = m_paraFormats[size_t(paraNo)];
    if (!format)
        format = m_document.style().blockFormat(paraNo);
    return *format;
}

// Expects a number that is already mapped. All tabs of one style get the same format, with the
// shared object inside.
const QTextCharFormat &RichBuilder::tabFormat(int styleNo)
{
    auto found = m_tabFormats.find(styleNo);
    if (found == m_tabFormats.end())
        found = m_tabFormats.emplace(styleNo, objectFormat(tabObject(styleNo), QString())).first;
    return found->second;
}

const QTextCharFormat &RichBuilder::styleFormat(int styleNo)
{
    const RVStyle &style = m_document.style();
    styleNo = style.validTextStyle(styleNo);
    // Sized for all text styles at the first use, so that the list seldom has to grow while
    // references to its entries are in use.
    if (m_formats.empty())
        m_formats.resize(size_t(style.TextStyles.size()));
    if (size_t(styleNo) >= m_formats.size())
        m_formats.resize(size_t(styleNo) + 1);
    QTextCharFormat &format = m_formats[size_t(styleNo)];
    // An entry without the TextStyle property has not been derived yet.
    if (!format.isValid() || !format.hasProperty(RichProperty::TextStyle))
        format = style.charFormat(styleNo);
    return format;
}

QTextCharFormat RichBuilder::textFormat(int styleNo, const QString &tag)
{
    // Works on a copy, so the tag does not get into the format kept for other runs of the style.
    // In a link style the tag also serves as the link target.
    QTextCharFormat format = styleFormat(m_mapping.textStyle(styleNo));
    if (!tag.isEmpty()) {
        format.setProperty(RichProperty::Tag, tag);
        if (format.isAnchor())
            format.setAnchorHref(tag);
    }
    return format;
}

RichObjectPtr RichBuilder::mapped(const RichObjectPtr &object)
{
    if (object->kind == RichItemKind::Tab)
        return tabObject(m_mapping.textStyle(object->tabStyle));
    // Inserts a copy with mapped numbers, so the object in the source items keeps its own numbers
    // and can be inserted again under another mapping.
    auto copy = std::make_shared<RichObject>(*object);
    copy->tabStyle = m_mapping.textStyle(object->tabStyle);
    copy->marker.listNo = m_mapping.listStyle(object->marker.listNo);
    return copy;
}

// A tab holds nothing but its style, so the tabs of one style share an object and with it one character format.
// An object of its own would give each tab a format of its own, and Qt's format table compares a new format with
// every other one of the same hash: thousands of tabs would take minutes to insert.
RichObjectPtr RichBuilder::tabObject(int styleNo)
{
    // A missing entry is created as null and filled at once. As the object is shared, changing it
    // later would change all tabs of this style that the builder has inserted.
    RichObjectPtr &tab = m_tabs[styleNo];
    if (!tab) {
        tab = std::make_shared<RichObject>();
        tab->kind = RichItemKind::Tab;
        tab->tabStyle = styleNo;
    }
    return tab;
}
