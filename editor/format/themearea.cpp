// The theme menu and the colour bar.
#include "editor/format/themearea.h"

#include "core/controller/namedcolors.h"
#include "editor/format/colortargets.h"
#include "editor/window/actionregistry.h"
#include "ui/textcolorbar.h"
#include "ui/themechoice.h"

#include <QAction>
#include <QGridLayout>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace {

using When = TEnabledWhen;

constexpr int PaletteCellSize = 16;

QIcon swatch(TColor color)
{
    QPixmap picture(PaletteCellSize, PaletteCellSize);
    picture.fill(colorToQColor(colorToRgb(color)));
    return QIcon(picture);
}

} // namespace

TThemeArea::TThemeArea(TThemeContext context)
    : m_context(std::move(context))
{
}

void TThemeArea::registerActions(TActionRegistry &actions)
{
    actions.add({ "qbaThemeZarnDefault", "Zarn Default", {}, When::Always, "view" },
        [this] { chooseTheme(ThemeChoice::ZarnDefault); });
    actions.add({ "qbaThemeWindowsStyle", "Windows Style", {}, When::Always, "view" },
        [this] { chooseTheme(ThemeChoice::WindowsStyle); });
    actions.add({ "qbaThemeOtherColor", "Other Color...", {}, When::Always, "view" }, [this] {
        ChooseOtherThemeColor(
            m_context.themeColor, m_context.ready(), m_context.chooseColor, m_context.applyThemeToAllForms);
    });
}

void TThemeArea::chooseTheme(TColor color)
{
    ChooseThemeColor(m_context.themeColor, color, m_context.ready(), m_context.applyThemeToAllForms);
}

void TThemeArea::fillThemeMenu(QMenu &menu, TActionRegistry &actions)
{
    menu.addAction(&actions.get("qbaThemeZarnDefault"));
    menu.addAction(&actions.get("qbaThemeWindowsStyle"));
    menu.addSeparator();
    // The palette: six rows of six colour cells.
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
            QObject::connect(cell, &QToolButton::clicked, &menu, [this, &menu, color] {
                menu.close();
                chooseTheme(color);
            });
            grid->addWidget(cell, row, column);
        }
    }
    auto *paletteItem = new QWidgetAction(&menu);
    paletteItem->setDefaultWidget(palette);
    menu.addAction(paletteItem);
    menu.addSeparator();
    menu.addAction(&actions.get("qbaThemeOtherColor"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cancel"));
}

void TThemeArea::connectColorBar(TTextColorBar &bar)
{
    m_bar = &bar;
    const TNamedColors named;
    std::vector<TColor> colors;
    for (const TNamedColors::Entry &entry : named.entries())
        colors.push_back(entry.color);
    bar.setColors(std::move(colors));
    bar.setMarkedColor(TColor(m_context.lastItemsTextColor));
    bar.applyTextColor = [this](TColor color) { ApplyTextColor(color); };
    bar.applyBackColor = [this](TColor color) { ApplyBackColor(color); };
}

void TThemeArea::ApplyTextColor(TColor color)
{
    ::ApplyTextColor(color, m_context.lastItemsTextColor, m_context.targets);
    if (m_bar)
        m_bar->setMarkedColor(color);
}

void TThemeArea::ApplyBackColor(TColor color)
{
    ::ApplyBackColor(color, m_context.lastItemsTextBackColor, m_context.targets);
}
