// The base forms: the theme's face from creation on, theme application to open forms, and edge snapping
// where the window system lets the program place windows.
#include "ui/winmagnetform.h"
#include "platform/clock/fakeclock.h"
#include "ui/tbxzarngraytheme.h"
#include "ui/themecolors.h"
#include "ui/themedforms.h"
#include "windowsettling.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

struct BaseForm : ::testing::Test
{
    void TearDown() override { SetThemeColor(clBtnFace); }
};

} // namespace

TEST_F(BaseForm, StartsWithTheDefaultSnapSettingsAndTheThemesFace)
{
    SetThemeColor(rgbColor(170, 150, 120));
    TWinMagnetForm form;
    EXPECT_EQ(form.magnet().MagnetThreshold, 8);
    EXPECT_TRUE(form.magnet().SnapToWorkArea);
    EXPECT_FALSE(form.magnet().KeepInsideWorkArea);
    EXPECT_FALSE(form.magnet().KeepInsideSuspended);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(170, 150, 120));
    TWinMagnetDialog dialog;
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(170, 150, 120));
}

TEST_F(BaseForm, ApplyingTheThemeRecoloursOpenFormsAndTheirText)
{
    TWinMagnetForm shown;
    shown.show();
    TWinMagnetForm hidden;
    ApplyThemeColor(rgbColor(40, 60, 90));
    for (QWidget *form : { static_cast<QWidget *>(&shown), static_cast<QWidget *>(&hidden) }) {
        EXPECT_EQ(form->palette().color(QPalette::Window), QColor(40, 60, 90));
        EXPECT_EQ(form->palette().color(QPalette::WindowText), QColor(240, 255, 255)); // the dark tint's text
    }
    RepaintThemedForm(nullptr); // nothing for no form
}

TEST_F(BaseForm, FitToWorkAreaMakesTheFormFit)
{
    TWinMagnetForm form;
    form.magnet().WorkArea = QRect(0, 40, 800, 500);
    form.resize(300, 900);
    form.move(100, 10);
    form.FitToWorkArea();
    EXPECT_EQ(form.frameGeometry().height(), 500);
    EXPECT_EQ(form.frameGeometry().top(), 40);
}

TEST_F(BaseForm, MovesAreLeftAloneWhereTheWindowSystemPlacesWindows)
{
    if (WindowMagnet::snappingSupported())
        GTEST_SKIP() << "this window system lets the program place windows";
    FakeClock clock;
    TWinMagnetForm form;
    form.resize(300, 200);
    form.show();
    const QRect area = form.magnet().WorkArea;
    form.move(area.left() + 5, area.top() + 100);
    settle(clock);
    EXPECT_EQ(form.pos(), QPoint(area.left() + 5, area.top() + 100));
}

// Runs where the window system lets a program place windows: on the offscreen platform it is skipped, and
// make test runs it again on an Xvfb display (the "X11" in its name selects it).
class BaseFormOnX11 : public BaseForm
{
};

TEST_F(BaseFormOnX11, AMoveThatEndsNearAWorkAreaEdgeSnapsOntoIt)
{
    if (!WindowMagnet::snappingSupported())
        GTEST_SKIP() << "this window system places windows itself";
    FakeClock clock;
    TWinMagnetForm form;
    form.resize(300, 200);
    form.show();
    settle(clock);
    const QRect area = form.magnet().WorkArea;
    form.move(area.left() + 5, area.top() + 100);
    settle(clock);
    EXPECT_EQ(form.frameGeometry().left(), area.left());
    form.move(area.left() + 50, area.top() + 100);
    settle(clock);
    EXPECT_EQ(form.frameGeometry().left(), area.left() + 50);
    form.magnet().SnapToWorkArea = false;
    form.move(area.left() + 5, area.top() + 100);
    settle(clock);
    EXPECT_EQ(form.frameGeometry().left(), area.left() + 5);
}
