// RichDecorations: what the view and the print path paint over Qt's layout of a rich document.
#pragma once

#include "platform/richtext/richtableprops.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QStringView>
#include <functional>

class QPainter;
class RichDocument;

// Words marked under each run of text where they occur in it: a line 3 pixels wide under the word with a tick
// at each end, in the colour of the word's place (colours repeat). firstOccurrence gives the position in the
// run's text that counts for a word, or -1.
struct RichRunMarks
{
    QStringList words;
    QList<QColor> colors;
    std::function<qsizetype(const QString &runText, const QString &word)> firstOccurrence;

    bool isEmpty() const { return words.isEmpty() || colors.isEmpty() || !firstOccurrence; }
};

namespace RichDecorations {

// Fills the area with the background picture in its mode: stretched over the area, centred in it, or tiled
// from the document's origin (so tiles move with the text: scroll is the document point at the area's corner).
void paintBackground(
    QPainter &painter, const QImage &picture, RichBackgroundStyle style, const QRectF &area, const QPointF &scroll);
// The borders of paragraphs whose style has one, for the paragraphs inside clip (document coordinates).
void paintParagraphBorders(QPainter &painter, const RichDocument &document, const QRectF &clip);
// A dotted line across clip at each checkpoint's top.
// The run marks of the runs inside clip (document coordinates).
void paintRunMarks(QPainter &painter, const RichDocument &document, const QRectF &clip, const RichRunMarks &marks);
void paintCheckpoints(QPainter &painter, const RichDocument &document, const QRectF &clip, const QColor &color);
// A dashed line above each paragraph that starts a new printed page.
void paintPageBreaks(QPainter &painter, const RichDocument &document, const QRectF &clip, const QColor &color);
// Dotted guide lines round the cells of tables drawn without borders.
void paintTableGuides(QPainter &painter, const RichDocument &document, const QRectF &clip, const QColor &color);

} // namespace RichDecorations
