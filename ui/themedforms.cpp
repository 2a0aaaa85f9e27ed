// Applying the theme colours to the open forms.
#include "ui/themedforms.h"

#include "ui/controlsbuild.h"
#include "ui/themecolors.h"
#include "ui/themedpalette.h"
#include "ui/themefont.h"
#include "ui/windowmagnet.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

void RepaintThemedForm(QWidget *form)
{
    if (!form)
        return;
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, colorToQColor(ThemeColors.BtnFace));
    palette.setColor(QPalette::WindowText, colorToQColor(ThemeColors.WindowText));
    form->setPalette(palette);
    if (isReaderBuild())
        TakeReaderThemeFont(form);
    if (!form->isVisible() || form->isMinimized())
        return;
    // Own controls read the theme when they paint, so a repaint of everything on the form is enough.
    form->update();
    for (QWidget *child : form->findChildren<QWidget *>())
        child->update();
}

void ApplyThemeColor(TColor base)
{
    SetThemeColor(base);
    // The standard widgets (trees, lists, edit boxes, buttons) take their colours from the palette.
    QApplication::setPalette(ThemedPalette(QApplication::style()->standardPalette()));
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (WindowMagnet::of(window))
            RepaintThemedForm(window);
    }
}
