// TWinMagnetForm and TWinMagnetDialog: the base of the programs' main windows and dialogs.
#include "ui/winmagnetform.h"

#include "ui/controlsbuild.h"
#include "ui/themecolors.h"
#include "ui/themefont.h"

namespace {

// A new form takes the theme's face; its text colour is set when the theme is applied to it.
void takeThemeFace(QWidget *form)
{
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, colorToQColor(ThemeColors.BtnFace));
    // The reader's forms take their text colour and font from the theme from creation on.
    if (isReaderBuild()) {
        palette.setColor(QPalette::WindowText, colorToQColor(ThemeColors.WindowText));
        TakeReaderThemeFont(form);
    }
    form->setPalette(palette);
    form->setAutoFillBackground(true);
}

} // namespace

TWinMagnetForm::TWinMagnetForm(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_magnet(new WindowMagnet(this))
{
    takeThemeFace(this);
}

TWinMagnetDialog::TWinMagnetDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_magnet(new WindowMagnet(this))
{
    takeThemeFace(this);
}
