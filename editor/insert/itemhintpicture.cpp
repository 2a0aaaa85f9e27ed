// The hint pictures of the insert-content menus' item entries.
#include "editor/insert/itemhintpicture.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPalette>

namespace ItemHintPicture {

namespace {

// Paints hint pictures in memory and turns them into tool tip markup. Both kinds of hint start
// from one filled background and share one text routine; they differ in the picture's size and in
// the box left for the lines. The result travels inside the markup itself, so no image file is
// written.
QImage clearedPicture(const QSize &size, const QPalette &colours)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colours.color(QPalette::Inactive, QPalette::ToolTipBase));
    return picture;
}

void drawLines(QImage &picture, const QRect &box, const QStringList &lines, const QFont &font, const QPalette &colours)
{
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(colours.color(QPalette::Inactive, QPalette::ToolTipText));
    painter.drawText(
        box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs, lines.join(QLatin1Char('\n')));
}

} // namespace

QImage ofNote(const QStringList &lines, const QFont &font, const QPalette &colours)
{
    QImage picture = clearedPicture(NoteSize, colours);
    drawLines(picture, picture.rect().adjusted(Margin, Margin, -Margin, -Margin), lines, font, colours);
    return picture;
}

std::optional<QImage> ofPreview(
    const QByteArray &previewStream, const QStringList &lines, const QFont &font, const QPalette &colours)
{
    QImage preview;
    // An empty stream, or one no image reader accepts, ends here, before any picture is made.
    if (previewStream.isEmpty() || !preview.loadFromData(previewStream) || preview.isNull())
        return std::nullopt;
    QImage picture = clearedPicture(preview.size() + PreviewExtra, colours);
    {
        // The inner block ends this painter before drawLines opens its own, as an image takes only
        // one active painter at a time.
        QPainter painter(&picture);
        painter.drawImage(Margin, Margin, preview);
    }
    // For a 100 x 80 preview the picture is 215 x 110 and the text starts at 110, leaving a box
    // 105 wide and 100 high.
    const int textLeft = Margin + preview.width() + TextGap;
    drawLines(picture, QRect(textLeft, TextTop, picture.width() - textLeft, picture.height() - TextTop), lines, font,
        colours);
    return picture;
}

QString toolTip(const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\">")
        .arg(QString::fromLatin1(png.toBase64()))
        .arg(picture.width())
        .arg(picture.height());
}

} // namespace ItemHintPicture
