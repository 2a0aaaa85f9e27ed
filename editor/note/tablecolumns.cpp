// The columns of a note table: their extents from the document's layout, and the widths after an edge moves.
#include "editor/note/tablecolumns.h"

#include "platform/richtext/richeditblock.h"
#include "platform/richtext/richtableediting.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The text area of the first unmerged cell of the column.
std::optional<TColumnExtent> columnContent(const QTextDocument &document, QTextTable *table, int column)
{
    for (int row = 0; row < table->rows(); ++row) {
        const QTextTableCell cell = table->cellAt(row, column);
        if (cell.column() == column && cell.columnSpan() == 1)
            return TableColumns::CellText(document, cell.firstCursorPosition().block());
    }
    return std::nullopt;
}

} // namespace

namespace TableColumns {

TColumnExtent CellText(const QTextDocument &document, const QTextBlock &block)
{
    // The block's box starts at the cell's text edge (its lines are set in by the paragraph's indents), and its
    // first line ends where the right indent begins.
    const double left = document.documentLayout()->blockBoundingRect(block).left();
    const QTextLayout *layout = block.layout();
    if (layout->lineCount() == 0)
        return { left, 0 };
    const QTextLine first = layout->lineAt(0);
    return { left, first.x() + first.width() + block.blockFormat().rightMargin() };
}

QList<TColumnExtent> Extents(const QTextDocument &document, QTextTable *table)
{
    const RichTableProps props = RichTableEditing::tableProps(table);
    const int inset = props.cellPadding + props.cellBorderWidth;
    QList<TColumnExtent> columns;
    for (int column = 0; column < table->columns(); ++column) {
        const std::optional<TColumnExtent> content = columnContent(document, table, column);
        if (!content)
            return {};
        columns.append({ content->left - inset, content->width + 2 * inset });
    }
    // Between two columns the next one's left edge is the sure measure (a cell's text may not fill its width).
    for (qsizetype column = 0; column + 1 < columns.size(); ++column)
        columns[column].width = columns[column + 1].left - columns[column].left - props.cellHSpacing;
    // A best width leaves out the cells' own borders.
    for (TColumnExtent &column : columns)
        column.width -= 2 * props.cellBorderWidth;
    return columns;
}

QList<int> WidthsAfterMove(const QList<TColumnExtent> &columns, int column, int delta)
{
    QList<int> widths;
    for (const TColumnExtent &extent : columns)
        widths.append(int(std::lround(extent.width)));
    if (column < 0 || column >= widths.size())
        return widths;
    const bool last = column + 1 == widths.size();
    // A column already narrower than the least width neither gives nor takes anything back.
    const int canShrink = std::max(0, widths[column] - MinWidth);
    const int canGrow = last ? delta : std::max(0, widths[column + 1] - MinWidth);
    const int moved = std::clamp(delta, -canShrink, std::max(0, canGrow));
    widths[column] += moved;
    if (!last)
        widths[column + 1] -= moved;
    return widths;
}

void SetBestWidths(QTextDocument &document, QTextTable *table, const QList<int> &widths)
{
    const RichEditBlock step(document);
    for (const QTextTableCell &cell : RichTableEditing::cellsOf(table)) {
        if (cell.columnSpan() != 1 || cell.column() >= widths.size())
            continue;
        RichCellProps props = RichTableEditing::cellProps(cell);
        props.bestWidth = widths[cell.column()];
        RichTableEditing::setCellProps(table, cell, props);
    }
    RichTableEditing::applyColumnWidths(table);
}

} // namespace TableColumns
