// The text of a PDF file as pdftotext reads it, one entry per page.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

inline QStringList pdfPages(const QString &fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), fileName, QStringLiteral("-") });
    process.waitForFinished(30000);
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
