// TReaderThemeMenu: the menu of "&Change Color Theme...".
#include "reader/readerthememenu.h"

#include "ui/themechoice.h"
#include "ui/themepaletteitem.h"

#include <QWidgetAction>

// Builds the menu once, in the order the user sees. Each named theme keeps its own copy of chosen
// and calls it with a fixed colour; chooseOther serves a single entry and is moved into it.
// "Cancel" only closes the menu.
TReaderThemeMenu::TReaderThemeMenu(
    std::function<void(TColor)> chosen, std::function<void()> chooseOther, QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("ThemeMenu"));
    miZarnDefault = addAction(QStringLiteral("Zarn Default"), this, [chosen] { chosen(ZarnDefault); });
    miWindowsStyle = addAction(QStringLiteral("Windows Style"), this, [chosen] { chosen(ThemeChoice::WindowsStyle); });
    addSeparator();
    addAction(CreateThemePaletteItem(*this, chosen));
    addSeparator();
    miOtherColor = addAction(QStringLiteral("Other Color..."), this, std::move(chooseOther));
    addSeparator();
    miCancel = addAction(QStringLiteral("Cancel"), this, &QMenu::close);
}
