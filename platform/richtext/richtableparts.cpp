// RichTableParts: finding the parts of a long table, and their shape.
#include "richtableparts.h"

#include "platform/richtext/richformat.h"
#include "platform/richtext/richtableprops.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

namespace {

// The widest text a column's share is measured by, in characters: a few long cells should not squeeze the others.
constexpr int WidestMeasuredText = 40;
// A floor as well as a cap: a column of empty cells still counts as three characters, so its share
// never comes to zero.
constexpr int NarrowestMeasuredText = 3;

// The table that starts at a position of the frame's flow, if one does.
QTextTable *tableStartingAt(QTextDocument *document, QTextFrame *parent, int position)
{
    // The innermost frame may be a table nested deeper, so the search climbs to the frame lying
    // directly in parent; running out of frames ends in a null table.
    QTextFrame *frame = document->frameAt(position);
    while (frame && frame->parentFrame() != parent)
        frame = frame->parentFrame();
    auto *table = qobject_cast<QTextTable *>(frame);
    return table && table->firstPosition() == position ? table : nullptr;
}

// The table that ends right before a position of the frame's flow, if one does.
QTextTable *tableEndingBefore(QTextDocument *document, QTextFrame *parent, int position)
{
    // At position 0 nothing can lie before, and position - 1 would be negative.
    if (position < 1)
        return nullptr;
    QTextFrame *frame = document->frameAt(position - 1);
    while (frame && frame->parentFrame() != parent)
        frame = frame->parentFrame();
    auto *table = qobject_cast<QTextTable *>(frame);
    return table && table->lastPosition() == position - 1 ? table : nullptr;
}

// The empty block after a table, when one is there.
QTextBlock emptyBlockAfter(const QTextTable *table)
{
    const QTextBlock block = table->document()->findBlock(table->lastPosition() + 1);
    // A block's length counts its separator, so 1 means no text.
    return block.isValid() && block.length() == 1 ? block : QTextBlock();
}

} // namespace

namespace RichTableParts {

int rowsPerPart(int columns)
{
    // The division rounds down, so a part stays within CellsPerPart unless a single row already
    // exceeds it; the outer max still grants that row. The inner max keeps zero columns from
    // dividing by zero.
    return std::max(1, CellsPerPart / std::max(1, columns));
}

bool continues(const QTextTable *table)
{
    return table && table->format().boolProperty(RichProperty::ContinuedTable);
}

QTextTable *nextPart(const QTextTable *table)
{
    const QTextBlock joint = emptyBlockAfter(table);
    if (!joint.isValid())
        return nullptr;
    QTextTable *next = tableStartingAt(table->document(), table->parentFrame(), joint.position() + 1);
    // The flag sits on the later part, so an ordinary table after an empty paragraph is not taken
    // for a part; continues also takes the null of a failed search.
    return continues(next) && next->columns() == table->columns() ? next : nullptr;
}

QTextTable *previousPart(const QTextTable *table)
{
    if (!continues(table))
        return nullptr;
    QTextDocument *document = table->document();
    const QTextBlock joint = document->findBlock(table->firstPosition() - 1);
    if (!joint.isValid() || joint.length() != 1)
        return nullptr;
    QTextTable *previous = tableEndingBefore(document, table->parentFrame(), joint.position());
    return previous && previous->columns() == table->columns() ? previous : nullptr;
}

std::vector<QTextTable *> partsOf(QTextTable *table)
{
    // Walks back to the first part before collecting forwards, so whichever part is passed in, the
    // list is in document order and holds at least that table.
    QTextTable *first = table;
    while (QTextTable *previous = previousPart(first))
        first = previous;
    std::vector<QTextTable *> parts { first };
    while (QTextTable *next = nextPart(parts.back()))
        parts.push_back(next);
    return parts;
}

int rowCount(const std::vector<QTextTable *> &parts)
{
    int rows = 0;
    for (const QTextTable *part : parts)
        rows += part->rows();
    return rows;
}

std::pair<QTextTable *, int> partOfRow(const std::vector<QTextTable *> &parts, int row)
{
    // With parts of 10 and 5 rows, row 12 becomes row 2 of the second part. A negative row gives
    // row 0 of the first part, one past the end the last row of the last. The list must not be
    // empty.
    for (QTextTable *part : parts) {
        if (row < part->rows())
            return { part, std::max(0, row) };
        row -= part->rows();
    }
    return { parts.back(), parts.back()->rows() - 1 };
}

std::pair<QTextTable *, QTextTable *> partsAround(const QTextBlock &joint)
{
    if (!joint.isValid() || joint.length() != 1)
        return {};
    QTextDocument *document = const_cast<QTextDocument *>(joint.document());
    QTextFrame *parent = QTextCursor(joint).currentFrame();
    QTextTable *next = tableStartingAt(document, parent, joint.position() + 1);
    // Both tables are returned or neither, which lets isJoint test the first alone.
    QTextTable *previous = continues(next) ? tableEndingBefore(document, parent, joint.position()) : nullptr;
    if (!previous || previous->columns() != next->columns())
        return {};
    return { previous, next };
}

bool isJoint(const QTextBlock &block)
{
    return partsAround(block).first != nullptr;
}

void shapePart(QTextTableFormat &format, bool continued, bool continuing)
{
    const qreal margin = format.property(RichProperty::TableProps).value<RichTableProps>().borderVSpacing;
    if (continued) {
        format.setProperty(RichProperty::ContinuedTable, true);
        // Pulls the part up by its border width. The border is read from the format, so it must be
        // set there beforehand.
        format.setTopMargin(-format.border());
    } else {
        format.clearProperty(RichProperty::ContinuedTable);
        format.setTopMargin(margin);
    }
    format.setBottomMargin(continuing ? 0 : margin);
}

void reshape(QTextTable *table)
{
    const bool continued = previousPart(table) != nullptr;
    const bool continuing = nextPart(table) != nullptr;
    // A table still flagged as continued whose previous part is gone passes this test, so that
    // shapePart clears the flag and restores its top margin. The flag is never newly set here,
    // since previousPart already requires it.
    if (!continued && !continuing && !continues(table))
        return;
    QTextTableFormat format = table->format();
    shapePart(format, continued, continuing);
    table->setFormat(format);
}

QList<QTextLength> sharedColumnWidths(QTextTable *first, const QList<QTextLength> &widths)
{
    const bool automatic = std::all_of(widths.cbegin(), widths.cend(),
        [](const QTextLength &width) { return width.type() == QTextLength::VariableLength; });
    // One set width is enough to keep the list as it is; an empty list counts as automatic.
    if (!automatic)
        return widths;
    const int columns = first->columns();
    std::vector<int> widest(size_t(columns), NarrowestMeasuredText);
    for (int row = 0; row < first->rows(); ++row) {
        for (int column = 0; column < columns; ++column) {
            const QTextTableCell cell = first->cellAt(row, column);
            // A merged cell is found at each place it covers; it is measured once, for the column
            // of its top left corner.
            if (cell.row() != row || cell.column() != column)
                continue;
            const int length = cell.lastCursorPosition().position() - cell.firstCursorPosition().position();
            // The lower bound is the widest so far, so the value only grows, up to the cap.
            // Longest texts of 0, 7 and 200 characters give 3, 7 and 40, hence shares of 6, 14 and
            // 80 per cent.
            widest[size_t(column)] = std::clamp(length, widest[size_t(column)], WidestMeasuredText);
        }
    }
    qreal total = 0;
    for (int width : widest)
        total += width;
    QList<QTextLength> shares;
    shares.reserve(columns);
    for (int width : widest)
        shares.append(QTextLength(QTextLength::PercentageLength, 100.0 * width / total));
    return shares;
}

void alignColumns(const std::vector<QTextTable *> &parts)
{
    if (parts.size() < 2)
        return;
    QList<QTextLength> widths = parts.front()->format().columnWidthConstraints();
    // A table without constraints has an empty list; resizing fills it with variable lengths, one
    // per column.
    widths.resize(parts.front()->columns());
    widths = sharedColumnWidths(parts.front(), widths);
    // Parts are separate tables to Qt, so they get the same list, measured on the first part
    // alone, for their columns to line up.
    for (QTextTable *part : parts) {
        QTextTableFormat format = part->format();
        format.setColumnWidthConstraints(widths);
        part->setFormat(format);
    }
}

} // namespace RichTableParts
