// The main of every test program: a QApplication on the offscreen platform and private settings folders.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests never touch the user's real settings or data.
    QTemporaryDir privateHome;
    qputenv("XDG_CONFIG_HOME", (privateHome.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (privateHome.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (privateHome.path() + QStringLiteral("/cache")).toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
