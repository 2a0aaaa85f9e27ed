// TPaletteGrid: painting the cells and picking the clicked one.
#include "ui/palettegrid.h"

#include <QMouseEvent>
#include <QPainter>

// Lays pictures out row by row in a widget of fixed size. Pointer moves store the position in
// m_hover and ask for a repaint, which highlights the cell containing it. A left-button release is
// divided by the cell size into a column and row and handed to clickCell, which emits the signal
// only where holdsPicture finds a picture.
TPaletteGrid::TPaletteGrid(int columns, int rows, int pictureCount, QSize pictureSize,
    std::function<QIcon(int index)> picture, QWidget *parent)
    : QWidget(parent)
    , m_columns(columns)
    , m_rows(rows)
    , m_pictureCount(pictureCount)
    , m_pictureSize(pictureSize)
    , m_picture(std::move(picture))
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would
    // highlight nothing.
    setMouseTracking(true);
    setFixedSize(columns * cellSize().width(), rows * cellSize().height());
}

bool TPaletteGrid::holdsPicture(int column, int row) const
{
    // The column needs its own check: with 7 columns, column 7 of row 0 would otherwise pass as
    // picture 7, which belongs to column 0 of row 1.
    return column >= 0 && column < m_columns && row >= 0 && row < m_rows && row * m_columns + column < m_pictureCount;
}

void TPaletteGrid::clickCell(int column, int row)
{
    if (holdsPicture(column, row))
        emit cellClicked(column, row);
}

QRect TPaletteGrid::cellRect(int column, int row) const
{
    return { QPoint(column * cellSize().width(), row * cellSize().height()), cellSize() };
}

void TPaletteGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            if (!holdsPicture(column, row))
                continue;
            const QRect cell = cellRect(column, row);
            if (cell.contains(m_hover)) {
                painter.fillRect(cell, palette().color(QPalette::Highlight).lighter(160));
                painter.setPen(palette().color(QPalette::Highlight));
                // A one-pixel outline reaches one pixel past the rectangle's right and bottom, so
                // it is shrunk to stay inside the cell.
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
            }
            m_picture(row * m_columns + column)
                .paint(&painter, cell.adjusted(CellMargin, CellMargin, -CellMargin, -CellMargin));
        }
    }
}

void TPaletteGrid::mouseMoveEvent(QMouseEvent *event)
{
    m_hover = event->position().toPoint();
    update();
}

void TPaletteGrid::leaveEvent(QEvent *)
{
    // No cell contains (-1, -1), so the highlight goes.
    m_hover = QPoint(-1, -1);
    update();
}

void TPaletteGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    clickCell(at.x() / cellSize().width(), at.y() / cellSize().height());
}
