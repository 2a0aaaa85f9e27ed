// The theme menu and the colour bar.
#include "editor/format/themearea.h"

#include "core/controller/namedcolors.h"
#include "editor/format/colortargets.h"
#include "editor/window/actionregistry.h"
#include "ui/textcolorbar.h"
#include "ui/themechoice.h"
#include "ui/themepaletteitem.h"

#include <QAction>
#include <QMenu>
#include <QWidgetAction>

using When = TEnabledWhen;

// Offers the theme colours as actions and menu entries, and sends text and background colours from
// the colour bar or a drop-down palette to the context's targets. The last colours live in
// settings that the context holds by reference, so a choice writes straight through to them. The
// actions must be registered before the theme menu is filled, which looks them up by id.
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
    // The theme setting is passed by reference together with the window's ready state at this
    // moment, not the function that reports it.
    ChooseThemeColor(m_context.themeColor, color, m_context.ready(), m_context.applyThemeToAllForms);
}

void TThemeArea::fillThemeMenu(QMenu &menu, TActionRegistry &actions)
{
    menu.addAction(&actions.get("qbaThemeZarnDefault"));
    menu.addAction(&actions.get("qbaThemeWindowsStyle"));
    menu.addSeparator();
    auto *paletteItem = CreateThemePaletteItem(menu, [this](TColor color) { chooseTheme(color); });
    menu.addAction(paletteItem);
    menu.addSeparator();
    menu.addAction(&actions.get("qbaThemeOtherColor"));
    menu.addSeparator();
    // Has no handler: choosing it just closes the menu.
    menu.addAction(QStringLiteral("Cancel"));
}

void TThemeArea::fillTextColorMenu(QMenu &menu, QAction &otherColor)
{
    QWidgetAction *palette = CreateThemePaletteItem(menu, [this](TColor color) { ApplyTextColor(color); });
    palette->defaultWidget()->setObjectName(QStringLiteral("TBXColorPalette4"));
    menu.addAction(palette);
    menu.addSeparator();
    QAction *other = menu.addAction(QStringLiteral("Other Color..."));
    // Relays the click to the existing command, so this entry keeps its own caption and the
    // command's behaviour stays in one place.
    QObject::connect(other, &QAction::triggered, &otherColor, &QAction::trigger);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cancel"));
}

void TThemeArea::connectColorBar(TTextColorBar &bar)
{
    // Kept without ownership, and the callbacks set below capture this area, so the bar and the
    // area must both last as long as either uses the other.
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

// The member hides the free function of the same name, hence the leading colons in the call.
// Palette and bar both come through here, so the bar's mark follows either; without a connected
// bar only the targets are served.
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
