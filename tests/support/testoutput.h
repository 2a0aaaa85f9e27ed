// Where tests write pictures and files for review: test-output/ under the build folder.
#pragma once

#include <QDir>
#include <QString>

inline QString testOutputPath(const QString &fileName)
{
    QDir().mkpath(QStringLiteral(QB_TEST_OUTPUT_DIR));
    return QStringLiteral(QB_TEST_OUTPUT_DIR) + QLatin1Char('/') + fileName;
}
