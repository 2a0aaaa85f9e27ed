// A grid of colour cells as one item of a menu.
#include "ui/colorpaletteitem.h"

#include <QGridLayout>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>
#include <QWidgetAction>
#include <cstdint>

namespace {

constexpr int PaletteCellSize = 16;

QIcon swatch(TColor color)
{
    QPixmap picture(PaletteCellSize, PaletteCellSize);
    picture.fill(colorToQColor(colorToRgb(color)));
    return QIcon(picture);
}

// A choice made in a submenu closes the menus it was opened from as well, as a click on a menu entry does.
void closeMenuChain(QMenu &menu)
{
    for (QWidget *widget = &menu; widget; widget = widget->parentWidget())
        if (auto *open = qobject_cast<QMenu *>(widget))
            open->close();
}

} // namespace

const QList<TColor> &StandardPaletteColors()
{
    // Red, green and blue as 0xRRGGBB, one palette row to a line.
    static constexpr std::uint32_t Rgb[] = {
        0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333, //
        0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080, //
        0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x969696, //
        0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0, //
        0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF, //
    };
    static const QList<TColor> colors = [] {
        QList<TColor> list;
        for (const std::uint32_t rgb : Rgb)
            list.append(rgbColor(int(rgb >> 16), int(rgb >> 8), int(rgb)));
        return list;
    }();
    return colors;
}

QWidgetAction *CreateColorPaletteItem(
    QMenu &menu, const QList<TColor> &colors, int columns, const std::function<void(TColor)> &chosen)
{
    auto *palette = new QWidget(&menu);
    auto *grid = new QGridLayout(palette);
    grid->setSpacing(2);
    grid->setContentsMargins(4, 2, 4, 2);
    for (qsizetype index = 0; index < colors.size(); ++index) {
        const TColor color = colors[index];
        auto *cell = new QToolButton(palette);
        cell->setIcon(swatch(color));
        cell->setAutoRaise(true);
        QObject::connect(cell, &QToolButton::clicked, &menu, [&menu, chosen, color] {
            closeMenuChain(menu);
            chosen(color);
        });
        grid->addWidget(cell, int(index / columns), int(index % columns));
    }
    auto *paletteItem = new QWidgetAction(&menu);
    paletteItem->setDefaultWidget(palette);
    return paletteItem;
}
