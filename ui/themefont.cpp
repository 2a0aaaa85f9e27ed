// The theme font of the reader's build.
#include "ui/themefont.h"

#include <QWidget>

TThemeFont &ThemeFont()
{
    static TThemeFont font;
    return font;
}

void TakeReaderThemeFont(QWidget *form)
{
    form->setFont(ThemeFont().font());
}
