// The note ruler: ticks in the chosen units, the indent markers of the caret paragraph and their dragging.
#include "editor/note/noteruler.h"

#include "editor/note/tablecolumns.h"
#include "platform/richtext/parainfo.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richviewedit.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextTable>
#include <cmath>

namespace {

// Draws a ruler over the note and turns drags on it into paragraph indents or table column widths.
// Positions are worked out from the editor whenever they are needed, from its caret, margin and
// horizontal scroll position, so the ruler keeps no copy that could go stale. A press picks a
// marker or, failing that, a column edge; moving only changes the drawn position; the release
// applies the result to the document. Inside a table the indents are measured from the caret's
// cell instead of the page text.
constexpr double PixelsPerInch = 96;
// Indexed by the unit number, as is NumberedStep, so both must keep the order of the units from
// Inches to Points.
constexpr const char *UnitNames[] = { "Inches", "Centimeters", "Millimeters", "Picas", "Pixels", "Points" };
// The distance between numbered ticks, in units.
constexpr double NumberedStep[] = { 1, 1, 10, 6, 100, 72 };
constexpr int MarkerSize = 4;
constexpr int EdgeWidth = 4;

// Returns a reference into the editor's style sheet, so a caller that goes on to change paragraph
// styles must take a copy first.
const TParaInfo &caretParagraph(const RichViewEdit &editor)
{
    const RVStyle &sheet = editor.style();
    return sheet.ParaStyles.at(sheet.validParaStyle(editor.curParaStyleNo()));
}

// The base of the triangle lies on y and is 8 pixels wide. Pointing down from y = 1 the tip is at
// 5.
void paintMarker(QPainter &painter, int x, int y, bool pointingDown)
{
    const int tip = pointingDown ? y + MarkerSize : y - MarkerSize;
    const QPoint corners[] = { { x - MarkerSize, y }, { x + MarkerSize, y }, { x, tip } };
    painter.drawPolygon(corners, 3);
}

} // namespace

TNoteRuler::TNoteRuler(RichViewEdit &editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_unitsMenu(new QMenu(QStringLiteral("Show Units As..."), this))
{
    setObjectName(QStringLiteral("RVRuler1"));
    setFixedHeight(RulerHeight);
    auto *group = new QActionGroup(m_unitsMenu);
    for (int tag = Inches; tag <= Points; ++tag) {
        QAction *item = m_unitsMenu->addAction(QString::fromLatin1(UnitNames[tag]));
        item->setCheckable(true);
        item->setData(tag);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, tag] { setUnitsDisplay(tag); });
    }
    // The check marks are set each time the menu opens, because the unit can also be changed
    // through setUnitsDisplay without a click here.
    connect(m_unitsMenu, &QMenu::aboutToShow, this, [this] {
        for (QAction *item : m_unitsMenu->actions())
            item->setChecked(item->data().toInt() == m_units);
    });
    // Caret moves, sideways scrolling and edits can each shift markers or column edges, and the
    // ruler learns of them only through these signals.
    connect(&m_editor, &QTextEdit::cursorPositionChanged, this, qOverload<>(&QWidget::update));
    connect(m_editor.horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&m_editor, &RichView::change, this, qOverload<>(&QWidget::update));
}

// Everything is based on 96 pixels to the inch, so a centimeter is about 37.8 pixels and a pica
// 16. An unknown unit counts as inches.
double TNoteRuler::pixelsPerUnit(int units)
{
    switch (units) {
    case Centimeters:
        return PixelsPerInch / 2.54;
    case Millimeters:
        return PixelsPerInch / 25.4;
    case Picas:
        return PixelsPerInch / 6;
    case Pixels:
        return 1;
    case Points:
        return PixelsPerInch / 72;
    default:
        break;
    }
    return PixelsPerInch;
}

void TNoteRuler::setUnitsDisplay(int units)
{
    // Refusing numbers outside the range keeps m_units a valid index for NumberedStep; refusing
    // the current unit avoids a needless unitsChanged.
    if (units < Inches || units > Points || units == m_units)
        return;
    m_units = units;
    update();
    emit unitsChanged(units);
}

// The ruler and the viewport are different widgets, so their offset is found through global
// coordinates before the margin is added and the scrolling taken off.
int TNoteRuler::textLeft() const
{
    const int viewportLeft = m_editor.viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    return viewportLeft + int(m_editor.document()->documentMargin()) - m_editor.horizontalScrollBar()->value();
}

// Follows the width of the viewport, not of the document: with a viewport of 600, a margin of 10
// and the text starting at 10, it ends at 590.
int TNoteRuler::textRight() const
{
    return textLeft() + m_editor.viewport()->width() - 2 * int(m_editor.document()->documentMargin());
}

// The left and right x from which indents are measured. In a table they come from the text area of
// the cell holding the caret, converted from document to ruler coordinates.
std::pair<int, int> TNoteRuler::indentBase() const
{
    const QTextCursor caret = m_editor.textCursor();
    if (!caret.currentTable())
        return { textLeft(), textRight() };
    const TColumnExtent cell = TableColumns::CellText(*m_editor.document(), caret.block());
    return { toRulerX(cell.left), toRulerX(cell.left + cell.width) };
}

// The first-line indent is relative to the left indent: with the base at 10, a left indent of 40
// and a first indent of -20, the left marker is at 50 and the first-line marker at 30.
int TNoteRuler::markerX(TRulerMarker marker) const
{
    const TParaInfo &paragraph = caretParagraph(m_editor);
    const auto [left, right] = indentBase();
    switch (marker) {
    case TRulerMarker::FirstIndent:
        return left + paragraph.LeftIndent + paragraph.FirstIndent;
    case TRulerMarker::LeftIndent:
        return left + paragraph.LeftIndent;
    case TRulerMarker::RightIndent:
        return right - paragraph.RightIndent;
    case TRulerMarker::None:
        break;
    }
    return -1;
}

void TNoteRuler::moveMarker(TRulerMarker marker, int x)
{
    // Copied by value, and the base is fetched beforehand too, because the conversion below
    // changes paragraph styles while these values are still in use.
    const TParaInfo caret = caretParagraph(m_editor);
    const std::pair<int, int> base = indentBase();
    const int left = base.first;
    const int right = base.second;
    m_editor.applyParaConversion([&](const TParaInfo &paragraph) {
        TParaInfo moved = paragraph;
        switch (marker) {
        case TRulerMarker::FirstIndent:
            // The reverse of markerX: x = 30 with the base at 10 and a left indent of 40 gives
            // -20. Negative values are kept, as they make a hanging first line. The caret
            // paragraph's left indent is used for each paragraph converted.
            moved.FirstIndent = x - left - caret.LeftIndent;
            break;
        case TRulerMarker::LeftIndent:
            // Dragging left of the base stops at 0. FirstIndent is not adjusted, so the first-line
            // marker moves along with this one.
            moved.LeftIndent = std::max(0, x - left);
            break;
        case TRulerMarker::RightIndent:
            moved.RightIndent = std::max(0, right - x);
            break;
        case TRulerMarker::None:
            break;
        }
        return moved;
    });
    update();
}

int TNoteRuler::toRulerX(double documentX) const
{
    return textLeft() - int(m_editor.document()->documentMargin()) + int(std::lround(documentX));
}

// Holds the right edge of each column in ruler coordinates, with the list index serving as the
// column number. Empty when the caret is outside a table.
QList<int> TNoteRuler::columnEdges() const
{
    QTextTable *table = m_editor.textCursor().currentTable();
    if (!table)
        return {};
    QList<int> edges;
    for (const TColumnExtent &column : TableColumns::Extents(*m_editor.document(), table))
        edges.append(toRulerX(column.left + column.width));
    return edges;
}

void TNoteRuler::moveColumnEdge(int column, int x)
{
    QTextTable *table = m_editor.textCursor().currentTable();
    const QList<int> edges = columnEdges();
    // The caret may no longer be in the table where the drag began, so table and column are
    // checked again. An edge released where it already stands changes nothing and emits nothing.
    if (!table || column < 0 || column >= edges.size() || x == edges[column])
        return;
    const QList<TColumnExtent> columns = TableColumns::Extents(*m_editor.document(), table);
    // Only the distance moved is passed on: an edge dragged from 200 to 230 gives 30.
    TableColumns::SetBestWidths(
        *m_editor.document(), table, TableColumns::WidthsAfterMove(columns, column, x - edges[column]));
    update();
    emit tableColumnChanged();
}

int TNoteRuler::columnEdgeAt(QPoint point) const
{
    // Where two edges are both within reach, the one with the lower column number wins, even if
    // the other is nearer.
    const QList<int> edges = columnEdges();
    for (qsizetype column = 0; column < edges.size(); ++column)
        if (std::abs(edges[column] - point.x()) <= MarkerReach)
            return int(column);
    return -1;
}

// The first-line marker hangs from the top edge, the other two stand on the bottom edge.
TRulerMarker TNoteRuler::markerAt(QPoint point) const
{
    // The upper half of the ruler finds only the first-line marker and the lower half only the
    // other two, so markers at the same x can still be told apart.
    const bool top = point.y() < height() / 2;
    const auto near
        = [this, point](TRulerMarker marker) { return std::abs(markerX(marker) - point.x()) <= MarkerReach; };
    if (top)
        return near(TRulerMarker::FirstIndent) ? TRulerMarker::FirstIndent : TRulerMarker::None;
    // The left indent is tried first and wins where both markers are within reach.
    for (TRulerMarker marker : { TRulerMarker::LeftIndent, TRulerMarker::RightIndent })
        if (near(marker))
            return marker;
    return TRulerMarker::None;
}

void TNoteRuler::paintTicks(QPainter &painter) const
{
    // The pixels between two numbers: millimeters are numbered every 10, which gives about 37.8
    // pixels, and picas every 6, which gives 96.
    const double step = pixelsPerUnit(m_units) * NumberedStep[m_units];
    const int left = textLeft();
    const int right = textRight();
    for (int number = 0; left + number * step <= right; ++number) {
        // Each tick is calculated from its number instead of being added to the previous one, so
        // rounding errors do not build up along the ruler.
        const int x = left + int(std::lround(number * step));
        painter.drawLine(x, height() - 6, x, height() - 2);
        if (number > 0)
            painter.drawText(
                QRect(x - 20, 1, 40, height() - 8), Qt::AlignCenter, QString::number(number * NumberedStep[m_units]));
        const int half = left + int(std::lround((number + 0.5) * step));
        if (half <= right)
            painter.drawLine(half, height() - 4, half, height() - 2);
    }
}

void TNoteRuler::paintColumnEdges(QPainter &painter) const
{
    const QList<int> edges = columnEdges();
    for (qsizetype column = 0; column < edges.size(); ++column) {
        // Only the dragged edge follows the pointer; the other edges stay at their current places
        // until the release changes the widths.
        const int x = m_draggedColumn == column ? m_dragX : edges[column];
        painter.fillRect(QRect(x - EdgeWidth / 2, 2, EdgeWidth, height() - 4), palette().mid());
    }
}

void TNoteRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.fillRect(QRect(QPoint(textLeft(), 2), QPoint(textRight(), height() - 2)), palette().base());
    painter.setPen(palette().color(QPalette::WindowText));
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    painter.setFont(small);
    // Later painting covers earlier painting: the ticks lie on the light strip, the column edges
    // over the ticks and the markers on top of all.
    paintTicks(painter);
    paintColumnEdges(painter);
    painter.setBrush(palette().button());
    const auto shownX = [this](TRulerMarker marker) { return m_dragged == marker ? m_dragX : markerX(marker); };
    paintMarker(painter, shownX(TRulerMarker::FirstIndent), 1, true);
    paintMarker(painter, shownX(TRulerMarker::LeftIndent), height() - 1, false);
    paintMarker(painter, shownX(TRulerMarker::RightIndent), height() - 1, false);
}

void TNoteRuler::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragged = markerAt(event->position().toPoint());
    // Markers take precedence over column edges, so at most one of the two drags is active at a
    // time.
    m_draggedColumn = m_dragged == TRulerMarker::None ? columnEdgeAt(event->position().toPoint()) : -1;
    m_dragX = event->position().toPoint().x();
}

void TNoteRuler::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragged == TRulerMarker::None && m_draggedColumn < 0)
        return;
    m_dragX = event->position().toPoint().x();
    update();
}

void TNoteRuler::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_draggedColumn >= 0) {
        const int column = m_draggedColumn;
        // Cleared before the move, so that the repaint it causes shows the edge where the table
        // really has it and not at the last pointer position.
        m_draggedColumn = -1;
        moveColumnEdge(column, event->position().toPoint().x());
        return;
    }
    if (m_dragged == TRulerMarker::None)
        return;
    const TRulerMarker dragged = m_dragged;
    m_dragged = TRulerMarker::None;
    // A marker released exactly at its own place leaves the paragraphs untouched.
    if (event->position().toPoint().x() != markerX(dragged))
        moveMarker(dragged, event->position().toPoint().x());
}

void TNoteRuler::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu;
    // Adding the units menu does not hand it over: it still belongs to the ruler and outlives this
    // temporary menu.
    menu.addMenu(m_unitsMenu);
    menu.addAction(QStringLiteral("Hide Ruler"), this, [this] {
        hide();
        emit hidden();
    });
    menu.exec(event->globalPos());
}
