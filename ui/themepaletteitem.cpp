// The theme menu's palette: six rows of six colour cells as one item of a menu.
#include "ui/themepaletteitem.h"

#include "ui/themechoice.h"

#include <QGridLayout>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>
#include <QWidgetAction>

namespace {

constexpr int PaletteCellSize = 16;

QIcon swatch(TColor color)
{
    QPixmap picture(PaletteCellSize, PaletteCellSize);
    picture.fill(colorToQColor(colorToRgb(color)));
    return QIcon(picture);
}

} // namespace

QWidgetAction *CreateThemePaletteItem(QMenu &menu, const std::function<void(TColor)> &chosen)
{
    auto *palette = new QWidget(&menu);
    palette->setObjectName(QStringLiteral("ThemeColorPalette"));
    auto *grid = new QGridLayout(palette);
    grid->setSpacing(2);
    grid->setContentsMargins(4, 2, 4, 2);
    for (int row = 0; row < ThemeChoice::PaletteRows; ++row) {
        for (int column = 0; column < ThemeChoice::PaletteColumns; ++column) {
            const TColor color = ThemeChoice::PaletteColor(row, column);
            auto *cell = new QToolButton(palette);
            cell->setIcon(swatch(color));
            cell->setAutoRaise(true);
            QObject::connect(cell, &QToolButton::clicked, &menu, [&menu, chosen, color] {
                menu.close();
                chosen(color);
            });
            grid->addWidget(cell, row, column);
        }
    }
    auto *paletteItem = new QWidgetAction(&menu);
    paletteItem->setDefaultWidget(palette);
    return paletteItem;
}
