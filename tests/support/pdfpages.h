// The pictures inside a PDF file and its pages drawn, as poppler's pdfimages and pdftoppm give them.
#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// How many pictures each page of the file draws (page 1 first); empty when the file cannot be read.
inline QList<int> pdfPicturesPerPage(const QString &fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), { QStringLiteral("-list"), fileName });
    process.waitForFinished(30000);
    QList<int> counts;
    // After two heading lines, each picture's line starts with its page number.
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (qsizetype index = 2; index < lines.size(); ++index) {
        bool isNumber = false;
        const int page = lines[index].simplified().section(QLatin1Char(' '), 0, 0).toInt(&isNumber);
        if (!isNumber || page < 1)
            continue;
        while (counts.size() < page)
            counts << 0;
        ++counts[page - 1];
    }
    return counts;
}

// The page drawn at dpi dots per inch.
inline QImage pdfPageImage(const QString &fileName, int page, int dpi)
{
    QTemporaryDir folder;
    const QString base = folder.filePath(QStringLiteral("page"));
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
        { QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
            QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), fileName,
            base });
    process.waitForFinished(30000);
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The title of the file's document information, as poppler's pdfinfo gives it; empty when there is none.
inline QString pdfTitle(const QString &fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), { fileName });
    process.waitForFinished(30000);
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Title:")))
            return line.mid(6).trimmed();
    return {};
}
