// The texts of a card: its one-line title and its word-wrapped body.
#include "pagecontent/board/cardtext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace {

// Measures and draws a card's two texts, with metrics taken from the painter's own device so that
// measured widths match what is drawn there. The title is flattened to one line and elided; the
// body is broken into lines by a text layout and painted line by line until the rectangle is full.
// Both leave the painter's font, pen and clip as they found them.
QFontMetrics metricsOn(const QFont &font, const QPainter &painter)
{
    return painter.device() ? QFontMetrics(font, painter.device()) : QFontMetrics(font);
}

} // namespace

int titleTextHeight(const QFont &font, const QPainter &painter)
{
    // A fixed sample with a capital and a descender makes the height depend on the font, not on
    // the title.
    return metricsOn(font, painter).boundingRect(QStringLiteral("Wy")).height();
}

void drawTitleText(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, TColor32 color)
{
    if (rect.width() <= 0 || rect.height() <= 0 || text.isEmpty())
        return;
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QFontMetrics metrics = metricsOn(font, painter);
    painter.save();
    painter.setFont(font);
    painter.setPen(color32ToQColor(color));
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        metrics.elidedText(line, Qt::ElideRight, rect.width()));
    painter.restore();
}

void drawBodyText(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, TColor32 color)
{
    if (rect.width() <= 0 || rect.height() <= 0 || text.isEmpty())
        return;
    QString wrapped = text;
    // QTextLayout breaks at the line separator, not at "\n". Folding "\r\n" first leaves no stray
    // "\r".
    wrapped.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFontMetrics metrics = metricsOn(font, painter);
    QTextLayout layout(wrapped, font, painter.device());
    QTextOption option;
    // A word wider than the card is broken inside instead of running out of it.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    painter.save();
    painter.setFont(font);
    painter.setPen(color32ToQColor(color));
    painter.setClipRect(rect, Qt::IntersectClip);
    layout.beginLayout();
    int y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        const int lineHeight = metrics.lineSpacing();
        // True when no further line fits below this one: with a line height of 15 and room for 40,
        // it is false at y 0 (30) and true at y 15 (45).
        const bool lastThatFits = y + 2 * lineHeight > rect.height();
        const bool moreFollows = line.textStart() + line.textLength() < wrapped.size();
        if (lastThatFits && moreFollows) {
            // Takes all the remaining text, not just this line's, so that eliding has an overflow
            // to cut. Line breaks become spaces.
            const QString rest = wrapped.mid(line.textStart()).simplified();
            painter.drawText(QPoint(rect.left(), rect.top() + y + metrics.ascent()),
                metrics.elidedText(rest, Qt::ElideRight, rect.width()));
            break;
        }
        painter.drawText(QPoint(rect.left(), rect.top() + y + metrics.ascent()),
            wrapped.mid(line.textStart(), line.textLength()).trimmed());
        y += lineHeight;
        // Tested after drawing, so even a rectangle lower than one line shows its first line,
        // clipped.
        if (y + lineHeight > rect.height())
            break;
    }
    layout.endLayout();
    painter.restore();
}
