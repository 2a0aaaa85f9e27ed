// The plain reader's start-up splash.
#include "reader/splashform.h"
#include "platform/clock/fakeclock.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(SplashForm, StaysUpMoreThanASecondAfterItWasShown)
{
    FakeClock clock;
    TSplashForm splash;
    EXPECT_EQ(splash.size(), QSize(329, 421));
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Splash"));
    ASSERT_NE(splash.findChild<QLabel *>(), nullptr);
    EXPECT_EQ(splash.findChild<QLabel *>()->text(), QStringLiteral("Zarn eBook Reader v4.6"));
    splash.showNow();
    EXPECT_FALSE(splash.shownLongEnough());
    clock.tick(1000);
    EXPECT_FALSE(splash.shownLongEnough());
    clock.tick(1);
    EXPECT_TRUE(splash.shownLongEnough());
    splash.closeWhenShownLongEnough();
    EXPECT_FALSE(splash.isVisible());
}
