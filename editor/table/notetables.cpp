// The note editor's table commands over the rich-text tables.
#include "editor/table/notetables.h"

#include "platform/richtext/richbuilder.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richeditblock.h"
#include "platform/richtext/richformat.h"
#include "platform/richtext/richtableediting.h"
#include "platform/richtext/richtableparts.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/rvfformat.h"

#include <QTextBlock>
#include <QTextTable>

#include <algorithm>

namespace NoteTables {

namespace {

// Reads and changes the look of the table at the caret and reshapes whole tables. Panel values are
// read into a struct, edited there without touching the note, and then applied by comparing the
// struct before and after, so that unchanged fields cause no edit. Changes go through the editor's
// changeTable and changeCells, the first for the table's own properties and the second for the
// target cells. Joining and converting to text first copy the table's content through a selection,
// then edit the document inside one edit block, so the selection and the order of the steps
// matter.
std::optional<RichBackgroundStyle> styleOfTag(int tag)
{
    switch (tag) {
    case 100:
    case 101:
        return RichBackgroundStyle::Color;
    case 2:
    case 20:
        return RichBackgroundStyle::Tiled;
    case 3:
    case 30:
        return RichBackgroundStyle::Stretched;
    case 4:
    case 40:
        return RichBackgroundStyle::Centered;
    // An unknown tag yields no style, which makes ApplyBackgroundStyle return false before it
    // changes anything.
    default:
        return std::nullopt;
    }
}

// Each style has two tags, and the larger one addresses the table: 20 tiles the table's
// background, 2 that of the cells. A new table tag has to be added both here and in styleOfTag,
// otherwise it would change cells.
bool isTableTag(int tag)
{
    return tag == 101 || tag == 20 || tag == 30 || tag == 40;
}

// The list holding the table as an item, and its index there.
RichItemRef itemOfTable(const RichDocument &document, const QTextTable *table)
{
    RichItemRef found;
    document.walk(RichWalkDirection::Forward, [&](const RichItemPosition &where) {
        if (where.list->kind(where.index) == RichItemKind::Table && where.list->table(where.index) == table) {
            found = { where.list, where.index };
            // Returning false ends the walk at the first match; if nothing matches, the reference
            // stays as constructed and callers have to test isValid.
            return false;
        }
        return true;
    });
    return found;
}

QTextTable *tableBefore(const RichDocument &document, const QTextTable *table)
{
    if (!table)
        return nullptr;
    // A long table's parts are one table: the one before it is before its first part.
    const RichItemRef item = itemOfTable(document, RichTableParts::partsOf(const_cast<QTextTable *>(table)).front());
    // Only a table that is the directly preceding item of the same list counts, so even one
    // paragraph between two tables keeps them from being joined. The index test also keeps index -
    // 1 from going below zero.
    if (!item.isValid() || item.index == 0 || item.list->kind(item.index - 1) != RichItemKind::Table)
        return nullptr;
    return item.list->table(item.index - 1);
}

// The table at the caret as content of its own, with the editor's sheet; selects the table.
std::optional<RichContentTable> tableContent(RichViewEdit &editor)
{
    if (!editor.selectTable())
        return std::nullopt;
    const std::unique_ptr<RichDocument> copy = editor.selectionDocument();
    if (!copy)
        return std::nullopt;
    // The table is returned by value because the copied document is destroyed on return. The
    // editor's selection stays on the table: JoinTables puts the caret back, while
    // ConvertTableToText relies on the selection to remove the table.
    for (const RichContentItem &item : copy->content().items)
        if (item.kind == RichItemKind::Table && item.table)
            return *item.table;
    return std::nullopt;
}

std::vector<RichContentCell> cellsInOrder(const RichContentTable &table)
{
    std::vector<RichContentCell> cells = table.cells;
    // Orders by row, then by column, so cells (1,0), (0,1), (0,0) come out as (0,0), (0,1), (1,0).
    // The table passed in keeps its own order.
    std::stable_sort(cells.begin(), cells.end(), [](const RichContentCell &a, const RichContentCell &b) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    });
    return cells;
}

// New cells take the values of the cell at (row, column) of the table as it was.
void copyCellValues(QTextTable *table, int fromRow, int fromColumn, int toRow, int toColumn)
{
    const RichCellProps props = RichTableEditing::cellProps(table->cellAt(fromRow, fromColumn));
    RichTableEditing::setCellProps(table, table->cellAt(toRow, toColumn), props);
}

void widenTo(RichDocument &document, QTextTable *table, int columns)
{
    const int before = table->columns();
    // A table that is already wide enough is left alone; this never removes columns.
    if (before >= columns)
        return;
    // Inserting at index `before` appends the columns at the right edge. Growing from 3 to 5
    // columns adds columns 3 and 4, and in each row both take the values of column 2.
    RichTableEditing::insertColumns(document, table, before, columns - before);
    for (int row = 0; row < table->rows(); ++row)
        for (int column = before; column < columns; ++column)
            copyCellValues(table, row, before - 1, row, column);
}

// The second table's rows as they go after the first table's last part: their cells keep their text and merges
// and, like rows added to the first table, take the values and the height of its last row; the table keeps its own
// look (padding, cell borders). The cells come row by row, with the columns the second table lacks.
RichContentTable rowsToAppend(RichContentTable moved, QTextTable *last)
{
    const int lastRow = last->rows() - 1;
    // A last row without a recorded height gives 0 here, and that height is then used for every
    // appended row.
    const int lastHeight = RichTableEditing::tableProps(last).rowBestHeights.value(lastRow, 0);
    moved.props = RichTableEditing::tableProps(last);
    moved.props.rowBestHeights = QList<int>(moved.rows, lastHeight);
    std::vector<RichCellProps> lastRowValues;
    for (int column = 0; column < last->columns(); ++column)
        lastRowValues.push_back(RichTableEditing::cellProps(last->cellAt(lastRow, column)));
    // The column is clamped to the last one of the target table, so a cell beyond its width would
    // take the rightmost values instead of reading past the vector. JoinTables widens the target
    // beforehand, so there the clamp changes nothing.
    for (RichContentCell &cell : moved.cells)
        cell.props = lastRowValues[size_t(std::min(cell.column, last->columns() - 1))];
    // Fills the columns that only the target has. With 2 columns moved into a table of 4, each
    // moved row gets empty cells in columns 2 and 3.
    for (int column = moved.columns; column < last->columns(); ++column) {
        RichContentCell extra;
        extra.column = column;
        extra.props = lastRowValues[size_t(column)];
        for (int row = 0; row < moved.rows; ++row) {
            extra.row = row;
            moved.cells.push_back(extra);
        }
    }
    moved.columns = std::max(moved.columns, last->columns());
    // The extra cells were added column by column, behind all the others. Sorting by row alone
    // moves them to the end of their rows, and stability keeps the columns of a row in the order
    // they had.
    std::stable_sort(moved.cells.begin(), moved.cells.end(),
        [](const RichContentCell &left, const RichContentCell &right) { return left.row < right.row; });
    return moved;
}

// Takes away the empty paragraph that stands where a removed table was, so that the text after it follows the
// table before directly; a paragraph with text is left alone.
void removeEmptyLineAfter(RichDocument &document, QTextTable *table)
{
    QTextCursor cursor(&document);
    // The position right after the last one inside the table is the start of the paragraph that
    // follows it.
    cursor.setPosition(table->lastPosition() + 1);
    const QTextBlock empty = cursor.block();
    const QTextBlock next = empty.next();
    // A block's length counts its paragraph separator, so 1 means empty. Without a valid next
    // block there is no text to move up, and the empty paragraph stays.
    if (empty.length() > 1 || !next.isValid() || next.position() > document.characterCount())
        return;
    // The paragraphs can be merged only within the same frame; when a table follows, the empty
    // line remains between the two tables.
    if (QTextCursor(next).currentTable() || QTextCursor(next).currentFrame() != cursor.currentFrame())
        return;
    // Deleting the separator merges the next paragraph into the empty one, whose format would win.
    // The next paragraph's format is therefore saved first and set again after the merge.
    const QTextBlockFormat keptFormat = next.blockFormat();
    cursor.setPosition(next.position());
    cursor.deletePreviousChar();
    cursor.setBlockFormat(keptFormat);
}

} // namespace

// A negative width is a percentage and a positive one an absolute size: -100 becomes 100 with
// percent set, 250 stays 250 without it. Zero counts as absolute.
TWidthValue WidthValue(int bestWidth)
{
    return { bestWidth < 0 ? -bestWidth : bestWidth, bestWidth < 0 };
}

// Reverses WidthValue: 100 with percent gives -100. A zero loses its percent flag, as there is no
// negative zero to hold it.
int BestWidth(const TWidthValue &width)
{
    return width.percent ? -width.value : width.value;
}

// Returns nothing when the editor has no table properties to give. With several target cells the
// last one decides the colour and background shown.
std::optional<TTablePanelValues> PanelValues(const RichViewEdit &editor)
{
    const std::optional<RichTableProps> table = editor.tableProps();
    if (!table)
        return std::nullopt;
    TTablePanelValues values;
    values.table = *table;
    // Width and height are filled in only without a selection; otherwise they stay unset, which
    // ApplyPanelValues reads as nothing to apply.
    const bool editingCell = !editor.textCursor().hasSelection();
    for (const QTextTableCell &cell : editor.targetCells()) {
        const RichCellProps props = RichTableEditing::cellProps(cell);
        values.cellColor = props.color;
        values.cellColorShown = true;
        values.cellBackground = props.background.style;
        if (editingCell) {
            values.cellWidth = WidthValue(props.bestWidth);
            values.cellHeight = WidthValue(props.bestHeight);
        }
    }
    return values;
}

// Changes only the struct. Cell width and height arrive in the signed form and are split by
// WidthValue, so -50 is stored as 50 percent.
void SetField(TTablePanelValues &values, TTableField field, int value)
{
    RichTableProps &table = values.table;
    switch (field) {
    case TTableField::TableWidth:
        table.bestWidth = value;
        break;
    case TTableField::BorderWidth:
        table.borderWidth = value;
        break;
    case TTableField::CellBorderWidth:
        table.cellBorderWidth = value;
        break;
    case TTableField::CellPadding:
        table.cellPadding = value;
        break;
    case TTableField::CellSpacingV:
        table.cellVSpacing = value;
        break;
    case TTableField::CellSpacingH:
        table.cellHSpacing = value;
        break;
    case TTableField::BorderSpacingV:
        table.borderVSpacing = value;
        break;
    case TTableField::BorderSpacingH:
        table.borderHSpacing = value;
        break;
    case TTableField::TableColor:
        table.color = TColor(value);
        break;
    case TTableField::TableBorderColor:
        table.borderColor = TColor(value);
        break;
    case TTableField::CellBorderColor:
        table.cellBorderColor = TColor(value);
        break;
    case TTableField::CellColor:
        values.cellColor = TColor(value);
        break;
    case TTableField::CellWidth:
        values.cellWidth = WidthValue(value);
        break;
    case TTableField::CellHeight:
        values.cellHeight = WidthValue(value);
        break;
    }
}

// Writes one field to the note and passes on the result of the editor's change call. Widths and
// heights are expected in signed form, negative for percent.
bool ApplyField(RichViewEdit &editor, TTableField field, int value)
{
    const auto table = [&](auto change) { return editor.changeTable(change); };
    const auto cells = [&](auto change) { return editor.changeCells(change); };
    switch (field) {
    case TTableField::TableWidth:
        return table([value](RichTableProps &props) { props.bestWidth = value; });
    case TTableField::BorderWidth:
        return table([value](RichTableProps &props) { props.borderWidth = value; });
    case TTableField::CellBorderWidth:
        return table([value](RichTableProps &props) { props.cellBorderWidth = value; });
    case TTableField::CellPadding:
        return table([value](RichTableProps &props) { props.cellPadding = value; });
    case TTableField::CellSpacingV:
        return table([value](RichTableProps &props) { props.cellVSpacing = value; });
    case TTableField::CellSpacingH:
        return table([value](RichTableProps &props) { props.cellHSpacing = value; });
    case TTableField::BorderSpacingV:
        return table([value](RichTableProps &props) { props.borderVSpacing = value; });
    case TTableField::BorderSpacingH:
        return table([value](RichTableProps &props) { props.borderHSpacing = value; });
    case TTableField::TableColor:
        return table([value](RichTableProps &props) {
            props.color = TColor(value);
            // Choosing a colour also switches the background style to Color, here and for cells
            // below; the stored picture is not cleared by this change.
            props.background.style = RichBackgroundStyle::Color;
        });
    case TTableField::TableBorderColor:
        return table([value](RichTableProps &props) { props.borderColor = TColor(value); });
    case TTableField::CellBorderColor:
        return cells([value](RichCellProps &props) { props.borderColor = TColor(value); });
    case TTableField::CellColor:
        return cells([value](RichCellProps &props) {
            props.color = TColor(value);
            props.background.style = RichBackgroundStyle::Color;
        });
    case TTableField::CellWidth:
        return cells([value](RichCellProps &props) { props.bestWidth = value; });
    case TTableField::CellHeight:
        return cells([value](RichCellProps &props) { props.bestHeight = value; });
    }
    return false;
}

void ApplyPanelValues(RichViewEdit &editor, const TTablePanelValues &before, const TTablePanelValues &after)
{
    const RichTableProps &was = before.table;
    const RichTableProps &now = after.table;
    // Colours are cast to int so that all these fields fit one list of old and new values;
    // ApplyField casts them back to TColor.
    const std::pair<TTableField, std::pair<int, int>> tableFields[] = {
        { TTableField::TableWidth, { was.bestWidth, now.bestWidth } },
        { TTableField::BorderWidth, { was.borderWidth, now.borderWidth } },
        { TTableField::CellBorderWidth, { was.cellBorderWidth, now.cellBorderWidth } },
        { TTableField::CellPadding, { was.cellPadding, now.cellPadding } },
        { TTableField::CellSpacingV, { was.cellVSpacing, now.cellVSpacing } },
        { TTableField::CellSpacingH, { was.cellHSpacing, now.cellHSpacing } },
        { TTableField::BorderSpacingV, { was.borderVSpacing, now.borderVSpacing } },
        { TTableField::BorderSpacingH, { was.borderHSpacing, now.borderHSpacing } },
        { TTableField::TableColor, { int(was.color), int(now.color) } },
        { TTableField::TableBorderColor, { int(was.borderColor), int(now.borderColor) } },
        { TTableField::CellBorderColor, { int(was.cellBorderColor), int(now.cellBorderColor) } },
        { TTableField::CellColor, { int(before.cellColor), int(after.cellColor) } },
    };
    // Groups the separate field changes into one edit step.
    RichEditBlock step(editor.richDocument());
    for (const auto &[field, values] : tableFields)
        if (values.first != values.second)
            ApplyField(editor, field, values.second);
    // An unset new value means no change, while a value set where there was none before counts as
    // one. Going from 100 percent to 250 absolute applies 250.
    if (after.cellWidth && before.cellWidth != after.cellWidth)
        ApplyField(editor, TTableField::CellWidth, BestWidth(*after.cellWidth));
    if (after.cellHeight && before.cellHeight != after.cellHeight)
        ApplyField(editor, TTableField::CellHeight, BestWidth(*after.cellHeight));
}

bool ApplyBackgroundStyle(RichViewEdit &editor, int tag)
{
    const std::optional<RichBackgroundStyle> style = styleOfTag(tag);
    if (!style)
        return false;
    if (isTableTag(tag))
        return editor.changeTable([&](RichTableProps &props) { props.background.style = *style; });
    return editor.changeCells([&](RichCellProps &props) { props.background.style = *style; });
}

bool ApplyBackgroundPicture(RichViewEdit &editor, bool forTable, const RichBackground &picture)
{
    const auto take = [&picture](RichBackground &background) {
        background.pictureClass = picture.pictureClass;
        background.picture = picture.picture;
        // A Color background becomes Tiled when it receives a picture; Tiled, Stretched and
        // Centered are kept, so replacing a picture preserves its arrangement.
        if (background.style == RichBackgroundStyle::Color)
            background.style = RichBackgroundStyle::Tiled;
    };
    if (forTable)
        return editor.changeTable([&](RichTableProps &props) { take(props.background); });
    return editor.changeCells([&](RichCellProps &props) { take(props.background); });
}

std::optional<RichBackground> BackgroundPicture(const RichViewEdit &editor, bool forTable)
{
    if (forTable) {
        const std::optional<RichTableProps> table = editor.tableProps();
        if (table && !table->background.picture.isEmpty())
            return table->background;
        return std::nullopt;
    }
    // The first target cell that has a picture supplies the result, even if cells before it have
    // none.
    for (const QTextTableCell &cell : editor.targetCells()) {
        const RichCellProps props = RichTableEditing::cellProps(cell);
        if (!props.background.picture.isEmpty())
            return props.background;
    }
    return std::nullopt;
}

// Uses the same neighbour test as JoinTables but does not check the cell limit, so a join allowed
// here can still return TooManyCellsText.
bool CanJoinTables(const RichViewEdit &editor)
{
    return tableBefore(editor.richDocument(), editor.textCursor().currentTable()) != nullptr;
}

QString TooManyCellsText()
{
    return QStringLiteral("A table in a note holds at most %L1 cells: this table cannot grow further.")
        .arg(Rvf::MaxTableCells);
}

std::optional<QString> JoinTables(RichViewEdit &editor)
{
    RichDocument &document = editor.richDocument();
    QTextTable *second = editor.textCursor().currentTable();
    QTextTable *first = tableBefore(document, second);
    // This also covers a caret outside any table, since tableBefore returns null for a null table;
    // past this point both pointers are set.
    if (!first)
        return TablesRequiredText;
    const qint64 rows = qint64(RichTableParts::rowCount(RichTableParts::partsOf(first)))
        + RichTableParts::rowCount(RichTableParts::partsOf(second));
    // Checked before any edit, so a refusal leaves the note unchanged. The joined table is as wide
    // as the wider one: 3 rows of 4 columns plus 2 rows of 6 are tested as 5 rows of 6.
    if (!Rvf::holdsTableCells(rows, std::max(first->columns(), second->columns())))
        return TooManyCellsText();
    // tableContent selects the second table, so the caret is saved and put back, also when the
    // copy fails.
    const QTextCursor caret = editor.textCursor();
    std::optional<RichContentTable> moved = tableContent(editor);
    editor.setTextCursor(caret);
    if (!moved)
        return TablesRequiredText;
    {
        RichEditBlock step(document);
        // Every part of a long table takes the new columns.
        for (QTextTable *part : RichTableParts::partsOf(first))
            widenTo(document, part, moved->columns);
        // The rows go after the first table's last part (first is the item right before the second table), in
        // parts of their own as a long table needs them.
        const StyleMapping sameStyles;
        RichBuilder builder(document, sameStyles);
        // This must follow the widening, because rowsToAppend takes its column count and last-row
        // values from `first`. The result is the part that now ends the table, which the steps
        // below use to find the text after it.
        QTextTable *last = builder.appendRows(first, rowsToAppend(std::move(*moved), first));
        builder.alignLastTable();
        // The second table goes only after its copied rows are in; removing it can leave the empty
        // paragraph that the next call takes away.
        RichTableEditing::removeTable(document, second);
        removeEmptyLineAfter(document, last);
        QTextCursor after(&document);
        after.setPosition(last->lastPosition() + 1);
        editor.setTextCursor(after);
    }
    return std::nullopt;
}

bool ConvertTableToText(RichViewEdit &editor)
{
    const std::optional<RichContentTable> table = tableContent(editor);
    if (!table)
        return false;
    RichContent text;
    text.sheet = editor.style();
    for (const RichContentCell &cell : cellsInOrder(*table)) {
        RichContentItems items = cell.items;
        if (items.empty())
            continue;
        // Each cell begins a new paragraph, otherwise its text could run on from the cell before.
        // Two rows of two filled cells, A B and C D, become the paragraphs A, B, C, D.
        items.front().paraStart = true;
        text.items.insert(text.items.end(), items.begin(), items.end());
    }
    // The text after the table keeps a paragraph of its own.
    RichContentItem close;
    close.paraStart = true;
    text.items.push_back(close);
    RichDocument &document = editor.richDocument();
    RichEditBlock step(document);
    // The cursor still holds the selection made by tableContent, so removing the selected text
    // removes the table and leaves the cursor where the text goes in.
    QTextCursor cursor = editor.textCursor();
    cursor.removeSelectedText();
    document.insertContent(cursor, text);
    editor.setTextCursor(cursor);
    return true;
}

} // namespace NoteTables
