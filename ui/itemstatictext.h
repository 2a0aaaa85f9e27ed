// ItemStaticText: the text an item view draws after a row's name, such as a count or a score.
#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QStyleOptionViewItem;

namespace ItemStaticText {

// The room between the name and the text after it.
constexpr int Gap = 4;

// Draws the text after the cell's name in color(option). The option is the one the cell's name was drawn with.
void paint(QPainter &painter, const QStyleOptionViewItem &option, const QString &text);

// Draws the text after the cell's name in the colour given.
void paint(QPainter &painter, const QStyleOptionViewItem &option, const QString &text, const QColor &pen);

// Navy, or the selection's text colour on a row drawn selected.
QColor color(const QStyleOptionViewItem &option);

// The width the text adds to the cell.
int width(const QStyleOptionViewItem &option, const QString &text);

} // namespace ItemStaticText
