// TBulletPalette: one flat button per bullet picture.
#include "editor/insert/bulletpalette.h"

#include "ui/notebullets.h"

#include <QGridLayout>
#include <QPixmap>
#include <QToolButton>

// Builds a grid of flat buttons, one per bullet picture, and reports a click as the index of its
// cell. The constructor creates the buttons without pictures, and the first showEvent fills them
// in. The order of m_cells is the picture index, which ties the two steps together.
TBulletPalette::TBulletPalette(QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);
    for (int index = 0; index < NoteBullets::Count; ++index) {
        auto *cell = new QToolButton(this);
        cell->setObjectName(QStringLiteral("bullet%1").arg(index));
        cell->setAutoRaise(true);
        cell->setIconSize(QSize(NoteBullets::PictureSize, NoteBullets::PictureSize));
        connect(cell, &QToolButton::clicked, this, [this, index] { emit cellClicked(index); });
        // Fills row by row: with seven columns, index 9 lands in row 1, column 2.
        grid->addWidget(cell, index / NoteBullets::PaletteColumns, index % NoteBullets::PaletteColumns);
        m_cells.push_back(cell);
    }
}

void TBulletPalette::showEvent(QShowEvent *event)
{
    // The flag makes later showings skip the drawing, so the pictures are made once per palette.
    if (!m_picturesShown) {
        m_picturesShown = true;
        for (size_t index = 0; index < m_cells.size(); ++index)
            m_cells[index]->setIcon(QPixmap::fromImage(NoteBullets::picture(int(index))));
    }
    QWidget::showEvent(event);
}
