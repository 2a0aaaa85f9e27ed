// PictureHint: an item's preview picture with lines of text beside it, as the rich text a tool tip shows.
#include "editor/pages/picturehint.h"

#include <QBuffer>
#include <QImage>

QString PictureHint(const QByteArray &previewStream, const QStringList &lines)
{
    QImage preview;
    if (previewStream.isEmpty() || !preview.loadFromData(previewStream) || preview.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!preview.save(&buffer, "PNG"))
        return {};
    QStringList escaped;
    for (const QString &line : lines)
        escaped << line.toHtmlEscaped();
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"5\"><tr><td><img src=\"data:image/png;base64,%1\" "
                          "width=\"%2\" height=\"%3\"></td><td valign=\"top\">%4</td></tr></table>")
        .arg(QString::fromLatin1(png.toBase64()))
        .arg(preview.width())
        .arg(preview.height())
        .arg(escaped.join(QStringLiteral("<br>")));
}
