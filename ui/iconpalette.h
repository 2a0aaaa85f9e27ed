// TIconPalette: a drop-down grid of pictures (item icons, flag pictures) with a "Cancel" entry below it.
#pragma once

#include <QIcon>
#include <QMenu>

#include <functional>

class TIconPaletteGrid;

class TIconPalette : public QMenu
{
    Q_OBJECT

public:
    static constexpr int CellSize = 20;

    // Cell (column, row) shows picture row x columns + column; cells past pictureCount stay empty and inert.
    TIconPalette(
        int columns, int rows, int pictureCount, std::function<QIcon(int index)> picture, QWidget *parent = nullptr);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    // The grid inside the menu, where the cells are clicked.
    QWidget &grid() const;
    // As a click on the cell: emits cellClicked and closes the palette; nothing for an empty cell.
    void clickCell(int column, int row);

signals:
    void cellClicked(int column, int row);

private:
    friend class TIconPaletteGrid;
    bool holdsPicture(int column, int row) const;

    int m_columns;
    int m_rows;
    int m_pictureCount;
    std::function<QIcon(int index)> m_picture;
    TIconPaletteGrid *m_grid;
};
