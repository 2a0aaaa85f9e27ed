// The main of every test program: a QApplication on the offscreen platform and private settings folders.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    // CTest sets the offscreen platform for every test; scripts/run-tests runs the tests that need a real X
    // display (their names contain "X11") once more with QB_TEST_PLATFORM=xcb against an Xvfb server.
    if (!qEnvironmentVariableIsEmpty("QB_TEST_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qgetenv("QB_TEST_PLATFORM"));
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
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
