// TIconPalette: a drop-down grid of pictures with a "Cancel" entry below it.
#include "ui/iconpalette.h"

#include "ui/palettegrid.h"

#include <QWidgetAction>

// Wraps a picture grid in a menu: the grid reports a clicked cell, the menu closes and passes the
// cell on, and clickCell takes the same path from code.
TIconPalette::TIconPalette(
    int columns, int rows, int pictureCount, std::function<QIcon(int index)> picture, QWidget *parent)
    : QMenu(parent)
    , m_grid(new TPaletteGrid(columns, rows, pictureCount, PictureSize, std::move(picture)))
{
    m_grid->setObjectName(QStringLiteral("IconPaletteGrid"));
    connect(m_grid, &TPaletteGrid::cellClicked, this, [this](int column, int row) {
        // Closes before emitting, so receivers run with the menu already gone.
        hide();
        emit cellClicked(column, row);
    });
    auto *cells = new QWidgetAction(this);
    // The action takes ownership of the grid, so m_grid lives as long as the action.
    cells->setDefaultWidget(m_grid);
    addAction(cells);
    addSeparator();
    addAction(QStringLiteral("Cancel"));
}

int TIconPalette::columns() const
{
    return m_grid->columns();
}

int TIconPalette::rows() const
{
    return m_grid->rows();
}

QWidget &TIconPalette::grid() const
{
    return *m_grid;
}

void TIconPalette::clickCell(int column, int row)
{
    m_grid->clickCell(column, row);
}
