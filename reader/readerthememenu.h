// TReaderThemeMenu: the menu of "&Change Color Theme...": the two named themes, the palette, "Other Color..." and
// "Cancel".
#pragma once

#include "platform/graphics/color.h"

#include <QMenu>
#include <functional>

class TReaderThemeMenu : public QMenu
{
    Q_OBJECT

public:
    // "Zarn Default" of the reader.
    static constexpr TColor ZarnDefault = 0xF5E6D6;

    // chosen receives the colour of "Zarn Default", "Windows Style" or a palette cell; chooseOther runs for
    // "Other Color...".
    TReaderThemeMenu(std::function<void(TColor)> chosen, std::function<void()> chooseOther, QWidget *parent);

    QAction *miZarnDefault;
    QAction *miWindowsStyle;
    QAction *miOtherColor;
    QAction *miCancel;
};
