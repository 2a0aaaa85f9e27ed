// TPaletteGrid: a grid of pictures, one per cell, picked with a click (icon and flag palettes, annotation icons).
#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>

// Each cell is the size of the pictures (the cell size of the image list they come from) with a margin around it;
// the cell under the pointer is framed. Cell (column, row) shows picture row x columns + column; cells past
// pictureCount stay empty and inert.
class TPaletteGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CellMargin = 2;

    TPaletteGrid(int columns, int rows, int pictureCount, QSize pictureSize, std::function<QIcon(int index)> picture,
        QWidget *parent = nullptr);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    QSize cellSize() const { return m_pictureSize + QSize(2 * CellMargin, 2 * CellMargin); }
    bool holdsPicture(int column, int row) const;
    // As a click on the cell: emits cellClicked; nothing for an empty cell.
    void clickCell(int column, int row);

signals:
    void cellClicked(int column, int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRect cellRect(int column, int row) const;

    int m_columns;
    int m_rows;
    int m_pictureCount;
    QSize m_pictureSize;
    std::function<QIcon(int index)> m_picture;
    QPoint m_hover { -1, -1 };
};
