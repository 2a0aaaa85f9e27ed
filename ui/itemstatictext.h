// ItemStaticText: the text an item view draws after a row's name, such as a count or a score.
#pragma once

#include <QString>

class QAbstractItemView;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

namespace ItemStaticText {

// The room between the name and the text after it.
constexpr int Gap = 4;

// Draws the text after the cell's name: navy, or the highlight-text colour on the focused row while the view has
// the keyboard focus. The option is the one the cell's name was drawn with.
void paint(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
    const QAbstractItemView &view, const QString &text);

// The width the text adds to the cell.
int width(const QStyleOptionViewItem &option, const QString &text);

} // namespace ItemStaticText
