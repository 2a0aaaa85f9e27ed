// TTableSizeGrid: the marked block of cells follows the pointer; a click chooses it.
#include "dialogs/tablesizegrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace {

// Draws a grid of cells with a caption strip below it and turns pointer positions into table
// sizes. Moving or leaving sets m_marked through mark, which asks for a repaint, and paintEvent
// draws from that value alone. Releasing the button works the size out again from the pointer and
// emits chosen.
constexpr int Caption = 18;

} // namespace

TTableSizeGrid::TTableSizeGrid(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, move events would arrive only while a button is held, and the mark would
    // not follow a hovering pointer.
    setMouseTracking(true);
}

QSize TTableSizeGrid::sizeHint() const
{
    // Ten columns and eight rows of 18 pixels give 181 by 163, caption included.
    return { Columns * CellSize + 1, Rows * CellSize + 1 + Caption };
}

void TTableSizeGrid::mark(QSize size)
{
    if (size == m_marked)
        return;
    m_marked = size;
    update();
}

QSize TTableSizeGrid::sizeAt(QPoint point) const
{
    const int column = point.x() / CellSize + 1;
    const int row = point.y() / CellSize + 1;
    // The sign is tested on the point itself, because integer division rounds towards zero and -5
    // would land in column 1. Point (40, 20) gives 3 columns and 2 rows; a y of 144 or more lies
    // in the caption and gives the empty size.
    if (point.x() < 0 || point.y() < 0 || column > Columns || row > Rows)
        return {};
    return { column, row };
}

void TTableSizeGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette colors = palette();
    painter.fillRect(rect(), colors.base());
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const QRect cell(column * CellSize + 2, row * CellSize + 2, CellSize - 3, CellSize - 3);
            // An empty size has no positive width or height, so no cell is highlighted.
            const bool marked = column < m_marked.width() && row < m_marked.height();
            painter.fillRect(cell, marked ? colors.highlight() : colors.window());
            painter.setPen(colors.color(QPalette::Mid));
            painter.drawRect(cell);
        }
    }
    painter.setPen(colors.color(QPalette::Text));
    const QString caption = m_marked.isEmpty()
        ? QStringLiteral("Cancel")
        : QStringLiteral("%1 x %2 Table").arg(m_marked.height()).arg(m_marked.width());
    painter.drawText(QRect(0, Rows * CellSize, width(), Caption), Qt::AlignCenter, caption);
}

void TTableSizeGrid::mouseMoveEvent(QMouseEvent *event)
{
    mark(sizeAt(event->position().toPoint()));
}

void TTableSizeGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QSize size = sizeAt(event->position().toPoint());
    // A release on the caption or outside the grid chooses nothing.
    if (!size.isEmpty())
        emit chosen(size.height(), size.width());
}

void TTableSizeGrid::leaveEvent(QEvent *)
{
    mark({});
}
