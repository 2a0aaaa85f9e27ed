// The test program starts on the offscreen platform with private settings folders.
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(TestEnvironment, RunsOnTheOffscreenPlatformWithPrivateFolders)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_FALSE(qEnvironmentVariable("XDG_CONFIG_HOME").isEmpty());
}
