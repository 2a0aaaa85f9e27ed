// The qbddump developer tool: it prints a drawing as JSON on a machine without a display.
#include "support/drawingfixtures.h"
#include "support/testoutput.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

TEST(Qbddump, PrintsTheDrawingWithNoDisplayAndNoPlatformChosen)
{
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/qbddump");
    if (!QFile::exists(tool))
        GTEST_SKIP() << "qbddump is not built";
    const QString path = testOutputPath(QStringLiteral("qbddump-rect.qbd"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(drawingfixtures::rectDrawing());
    // Closing writes out what is still buffered, so the other process finds the whole drawing.
    file.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variables are removed from the child's environment only. A value inherited from the test
    // run would hide whether the tool copes without a display by itself.
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(tool, { path });
    // This is also false when the tool could not be started, so the exit code below belongs to a
    // finished run.
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    const QJsonDocument json = QJsonDocument::fromJson(process.readAllStandardOutput());
    EXPECT_TRUE(json.isObject());
}
