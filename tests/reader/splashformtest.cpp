// The plain reader's start-up splash.
#include "reader/splashform.h"
#include "platform/clock/fakeclock.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(SplashForm, StaysUpMoreThanASecondAfterItWasShown)
{
    // The clock is not handed to the splash; it takes effect by being alive, and time moves only
    // through tick.
    FakeClock clock;
    TSplashForm splash;
    EXPECT_EQ(splash.size(), QSize(329, 421));
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Splash"));
    ASSERT_NE(splash.findChild<QLabel *>(), nullptr);
    EXPECT_EQ(splash.findChild<QLabel *>()->text(), QStringLiteral("Zarn eBook Reader v4.6"));
    splash.showNow();
    EXPECT_FALSE(splash.shownLongEnough());
    // The limit is strict: at exactly 1000 milliseconds the splash must still stay, at 1001 it may
    // go.
    clock.tick(1000);
    EXPECT_FALSE(splash.shownLongEnough());
    clock.tick(1);
    EXPECT_TRUE(splash.shownLongEnough());
    splash.closeWhenShownLongEnough();
    EXPECT_FALSE(splash.isVisible());
}

TEST(SplashForm, ShowsItsPictureWithTheNameOverIt)
{
    TSplashForm splash;
    const QImage shown = splash.grab().toImage();
    const QImage picture = TSplashForm::picture();
    ASSERT_EQ(shown.size(), TSplashForm::PictureSize);
    // The picture fills the window (not a black box): its pixels above the name are the window's.
    int black = 0, unlike = 0;
    // Every seventh pixel each way is enough. Rows from TitleTop down are left out because the
    // name is drawn there.
    for (int y = 0; y < TSplashForm::TitleTop; y += 7) {
        for (int x = 0; x < shown.width(); x += 7) {
            unlike += shown.pixel(x, y) != picture.pixel(x, y);
            // Counted separately, since two equally black images would also agree with each other.
            black += qGray(shown.pixel(x, y)) < 10;
        }
    }
    EXPECT_EQ(unlike, 0);
    EXPECT_EQ(black, 0);
    const QLabel *name = splash.findChild<QLabel *>();
    ASSERT_TRUE(name);
    // This keeps the label out of the rows compared above.
    EXPECT_GE(name->y(), TSplashForm::TitleTop);
}
