// TIconPalette: a drop-down grid of pictures (item icons, flag pictures) with a "Cancel" entry below it.
#pragma once

#include <QIcon>
#include <QMenu>

#include <functional>

class TPaletteGrid;

class TIconPalette : public QMenu
{
    Q_OBJECT

public:
    // The item icons and flag pictures are drawn at this size.
    static constexpr QSize PictureSize { 16, 16 };

    // Cell (column, row) shows picture row x columns + column; cells past pictureCount stay empty and inert.
    TIconPalette(
        int columns, int rows, int pictureCount, std::function<QIcon(int index)> picture, QWidget *parent = nullptr);

    int columns() const;
    int rows() const;
    // The grid inside the menu, where the cells are clicked.
    QWidget &grid() const;
    // As a click on the cell: emits cellClicked and closes the palette; nothing for an empty cell.
    void clickCell(int column, int row);

signals:
    void cellClicked(int column, int row);

private:
    TPaletteGrid *m_grid;
};
