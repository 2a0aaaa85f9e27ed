// RichDecorations: background pictures, paragraph borders and checkpoint marks.
#include "richdecorations.h"

#include "platform/graphics/color.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richformat.h"
#include "platform/richtext/richgeometry.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <vector>

namespace {

// Paints what surrounds the text: background pictures, paragraph borders, checkpoint and page
// break lines, marks under words and guides for borderless tables. The functions keep no state
// between calls. Those that take a document read positions from its layout and compare them with
// the clip, so clip and painter must both use document coordinates. They change the pen between
// save() and restore(), which leaves the caller's painter as it was.
enum BorderStyle { NoBorder = 0, Solid = 1, Double = 2, Dotted = 3, Dashed = 4 };

// Double gets a solid pen like any unlisted number, because its second line is drawn separately by
// paintBorder().
Qt::PenStyle penStyle(int borderStyle)
{
    switch (borderStyle) {
    case Dotted:
        return Qt::DotLine;
    case Dashed:
        return Qt::DashLine;
    default:
        return Qt::SolidLine;
    }
}

// The sides are bits that combine freely, so each is tested by itself and a paragraph may have
// just one of them.
void drawSides(QPainter &painter, const QRectF &rect, int sides)
{
    if (sides & RichBorderSide::Left)
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    if (sides & RichBorderSide::Top)
        painter.drawLine(rect.topLeft(), rect.topRight());
    if (sides & RichBorderSide::Right)
        painter.drawLine(rect.topRight(), rect.bottomRight());
    if (sides & RichBorderSide::Bottom)
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
}

void paintBorder(QPainter &painter, const TParaInfo &para, const QRectF &blockRect)
{
    const qreal width = para.BorderWidth;
    QPen pen(colorToQColor(para.BorderColor), width, penStyle(para.BorderStyle));
    // Flat caps end each line at the corner; the default square cap would carry a lone side half a
    // width past it.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // The line runs just outside the paragraph's text.
    const QRectF outer = blockRect.adjusted(-width / 2 - 1, -width / 2 - 1, width / 2 + 1, width / 2 + 1);
    drawSides(painter, outer, para.BorderSides);
    // With width 2 the first line's centre lies 2 outside the block and covers 1 to 3; the second
    // lies 4 further out and covers 5 to 7, which leaves a gap of one line width.
    if (para.BorderStyle == Double)
        drawSides(painter, outer.adjusted(-2 * width, -2 * width, 2 * width, 2 * width), para.BorderSides);
}

bool anyBorder(const RVStyle &sheet)
{
    return std::any_of(sheet.ParaStyles.begin(), sheet.ParaStyles.end(),
        [](const TParaInfo &para) { return para.BorderStyle != NoBorder && para.BorderWidth > 0; });
}

// Blocks lie in document order, which is top to bottom except inside table rows: the walk over the blocks on
// view starts and ends this many blocks beyond them.
constexpr int BlockMargin = 64;

// A block a little before the first one that reaches y.
QTextBlock blockNear(const RichDocument &document, qreal y)
{
    // A binary search for the last block whose top is at or above y, stepped back by the margin
    // because cells side by side break the order: block 200 gives 136, block 10 gives 0.
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    int low = 0;
    int high = document.blockCount() - 1;
    while (low < high) {
        // Rounded up so that low = middle always advances; with low 3 and high 4, rounding down
        // would give 3 again and never end.
        const int middle = (low + high + 1) / 2;
        if (layout->blockBoundingRect(document.findBlockByNumber(middle)).top() <= y)
            low = middle;
        else
            high = middle - 1;
    }
    return document.findBlockByNumber(qMax(0, low - BlockMargin));
}

} // namespace

void RichDecorations::paintBackground(
    QPainter &painter, const QImage &picture, RichBackgroundStyle style, const QRectF &area, const QPointF &scroll)
{
    // Stretched and centred pictures ignore the scroll position and stay fixed to the area; only
    // tiles move with the content.
    if (picture.isNull())
        return;
    switch (style) {
    case RichBackgroundStyle::Stretched:
        painter.drawImage(area, picture);
        break;
    case RichBackgroundStyle::Centered: {
        QRectF place(QPointF(), QSizeF(picture.size()));
        // A picture 100 wide in an area 400 wide starts 150 from its left edge; a larger one
        // reaches past the area on both sides.
        place.moveCenter(area.center());
        painter.drawImage(place.topLeft(), picture);
        break;
    }
    case RichBackgroundStyle::Tiled: {
        QBrush tiles(picture);
        // Shifts the pattern's origin: scrolled down by 30, the tiles start 30 above the area, and
        // the brush repeats them to fill it.
        tiles.setTransform(QTransform::fromTranslate(area.left() - scroll.x(), area.top() - scroll.y()));
        painter.fillRect(area, tiles);
        break;
    }
    case RichBackgroundStyle::Color:
        break;
    }
}

void RichDecorations::paintParagraphBorders(QPainter &painter, const RichDocument &document, const QRectF &clip)
{
    const RVStyle &sheet = document.style();
    // A cheap test of the style sheet first, which spares the search and the walk when no style
    // could draw a border.
    if (!anyBorder(sheet))
        return;
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    painter.save();
    int pastClip = 0;
    for (QTextBlock block = blockNear(document, clip.top()); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        // Counts blocks in a row that start below the clip. A block that starts higher, such as
        // one in the next cell of a table row, sets the count back to 0; the 65th in a row ends
        // the walk.
        pastClip = rect.top() > clip.bottom() ? pastClip + 1 : 0;
        if (pastClip > BlockMargin)
            break;
        // A block without the property reads as 0; validParaStyle() turns the number into the
        // index used on the sheet's styles.
        const TParaInfo &para
            = sheet.ParaStyles[sheet.validParaStyle(block.blockFormat().intProperty(RichProperty::ParaStyle))];
        if (para.BorderStyle != NoBorder && para.BorderWidth > 0 && rect.intersects(clip))
            paintBorder(painter, para, rect);
    }
    painter.restore();
}

void RichDecorations::paintCheckpoints(
    QPainter &painter, const RichDocument &document, const QRectF &clip, const QColor &color)
{
    painter.save();
    painter.setPen(QPen(color, 1, Qt::DotLine));
    document.walk(RichWalkDirection::Forward, [&](const RichItemPosition &where) {
        const RichItem &item = where.list->item(where.index);
        // A negative position means the item carries no checkpoint; the walk goes on to the next
        // item.
        if (item.checkpointPosition < 0)
            return true;
        const qreal y = RichGeometry::checkpointY(document, item);
        if (y >= clip.top() && y <= clip.bottom())
            painter.drawLine(QPointF(clip.left(), y), QPointF(clip.right(), y));
        // The first checkpoint below the clip ends the walk, which spares the rest of a long
        // document.
        return y <= clip.bottom();
    });
    painter.restore();
}

namespace RichDecorations {

namespace {

void paintRunMark(QPainter &painter, const QColor &color, qreal x1, qreal x2, qreal y)
{
    constexpr qreal TickHeight = 3;
    constexpr qreal LineWidth = 3;
    painter.setPen(QPen(color, 1));
    painter.drawLine(QPointF(x1, y - TickHeight), QPointF(x1, y));
    painter.drawLine(QPointF(x2, y - TickHeight), QPointF(x2, y));
    // The thick line has flat caps so that it ends at x1 and x2, where the two thin ticks stand.
    painter.setPen(QPen(color, LineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(x1, y), QPointF(x2, y));
}

void paintFragmentMarks(QPainter &painter, const QTextBlock &block, const QPointF &origin,
    const QTextFragment &fragment, const RichRunMarks &marks)
{
    const QTextLayout *layout = block.layout();
    const QString run = fragment.text();
    // Fragments count from the start of the document, but the layout from the start of its block:
    // in a block at 100, a fragment at 110 with a match at 4 gives 14.
    const int runStart = fragment.position() - block.position();
    for (qsizetype i = 0; i < marks.words.size(); ++i) {
        // Searches one fragment at a time and marks a word's first occurrence in it only.
        const qsizetype found = marks.firstOccurrence(run, marks.words[i]);
        if (found < 0)
            continue;
        const int start = runStart + int(found);
        const int end = start + int(marks.words[i].size());
        const QTextLine line = layout->lineForTextPosition(start);
        if (!line.isValid())
            continue;
        // Line positions are relative to the block, so the block's corner is added; the mark lies
        // on the line's lower edge.
        const qreal y = origin.y() + line.y() + line.height();
        // Colours repeat when there are more words than colours: with three colours the fourth
        // word takes the first again. There must be at least one colour whenever there are words.
        paintRunMark(painter, marks.colors[i % marks.colors.size()], origin.x() + line.cursorToX(start),
            origin.x() + line.cursorToX(end), y);
    }
}

} // namespace

void paintRunMarks(QPainter &painter, const RichDocument &document, const QRectF &clip, const RichRunMarks &marks)
{
    if (marks.isEmpty())
        return;
    painter.save();
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF bounds = layout->blockBoundingRect(block);
        // Skips the block instead of ending the walk, as a later block in a neighbouring cell may
        // lie higher.
        if (!bounds.intersects(clip))
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            paintFragmentMarks(painter, block, bounds.topLeft(), it.fragment(), marks);
    }
    painter.restore();
}

} // namespace RichDecorations

void RichDecorations::paintPageBreaks(
    QPainter &painter, const RichDocument &document, const QRectF &clip, const QColor &color)
{
    painter.save();
    painter.setPen(QPen(color, 1, Qt::DashLine));
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The policy is a set of flags, so the bit is tested rather than the whole value compared.
        if (!(block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            continue;
        const qreal y = layout->blockBoundingRect(block).top();
        if (y > clip.bottom())
            break;
        // A break up to one unit above the clip still gets its line: with the clip's top at 100,
        // one at 99.5 is drawn.
        if (y >= clip.top() - 1)
            painter.drawLine(QPointF(clip.left(), y), QPointF(clip.right(), y));
    }
    painter.restore();
}

namespace {

// Every table of the document, nested ones too.
void collectTables(QTextFrame &frame, std::vector<QTextTable *> &tables)
{
    for (QTextFrame *child : frame.childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.push_back(table);
        // Goes into every child frame, whether a table or not, so a table in a cell is found too,
        // after the table around it.
        collectTables(*child, tables);
    }
}

// The lines between a borderless table's rows and columns, taken from where its cells' text starts.
void paintGuides(QPainter &painter, const QAbstractTextDocumentLayout &layout, QTextTable &table)
{
    const QRectF frame = layout.frameBoundingRect(&table);
    const qreal padding = table.format().cellPadding();
    // Starts at the far edges of the frame, so that the minimum below can only move each line
    // towards the top or left.
    std::vector<qreal> rowTops(std::size_t(table.rows()), frame.bottom());
    std::vector<qreal> columnLefts(std::size_t(table.columns()), frame.right());
    for (int row = 0; row < table.rows(); ++row)
        for (int column = 0; column < table.columns(); ++column) {
            const QRectF text = layout.blockBoundingRect(table.cellAt(row, column).firstCursorPosition().block());
            // The highest text in a row decides its line, since a cell's text may start lower than
            // its neighbour's: tops of 52 and 60 with a padding of 2 give 50.
            rowTops[std::size_t(row)] = std::min(rowTops[std::size_t(row)], text.top() - padding);
            columnLefts[std::size_t(column)] = std::min(columnLefts[std::size_t(column)], text.left() - padding);
        }
    // A rectangle drawn with a pen of width 1 covers one more unit to the right and below, so it
    // is made one smaller to stay within the frame.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    // Starts at 1, because the outline already marks the edge of the first row, and likewise of
    // the first column below.
    for (std::size_t row = 1; row < rowTops.size(); ++row)
        painter.drawLine(QPointF(frame.left(), rowTops[row]), QPointF(frame.right(), rowTops[row]));
    for (std::size_t column = 1; column < columnLefts.size(); ++column)
        painter.drawLine(QPointF(columnLefts[column], frame.top()), QPointF(columnLefts[column], frame.bottom()));
}

} // namespace

void RichDecorations::paintTableGuides(
    QPainter &painter, const RichDocument &document, const QRectF &clip, const QColor &color)
{
    std::vector<QTextTable *> tables;
    collectTables(*document.rootFrame(), tables);
    const QAbstractTextDocumentLayout &layout = *document.documentLayout();
    painter.save();
    painter.setPen(QPen(color, 1, Qt::DotLine));
    // Tables with a border of their own get no guides.
    for (QTextTable *table : tables)
        if (table->format().border() <= 0 && layout.frameBoundingRect(table).intersects(clip))
            paintGuides(painter, layout, *table);
    painter.restore();
}
