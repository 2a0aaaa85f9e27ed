// The theme menu's palette: six rows of six colour cells as one item of a menu.
#include "ui/themepaletteitem.h"

#include "ui/colorpaletteitem.h"
#include "ui/themechoice.h"

#include <QWidget>
#include <QWidgetAction>

QWidgetAction *CreateThemePaletteItem(QMenu &menu, const std::function<void(TColor)> &chosen)
{
    QList<TColor> colors;
    for (int row = 0; row < ThemeChoice::PaletteRows; ++row)
        for (int column = 0; column < ThemeChoice::PaletteColumns; ++column)
            colors.append(ThemeChoice::PaletteColor(row, column));
    QWidgetAction *paletteItem = CreateColorPaletteItem(menu, colors, ThemeChoice::PaletteColumns, chosen);
    paletteItem->defaultWidget()->setObjectName(QStringLiteral("ThemeColorPalette"));
    return paletteItem;
}
