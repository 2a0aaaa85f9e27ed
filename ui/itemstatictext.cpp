// The text an item view draws after a row's name, in navy or in the highlight-text colour.
#include "ui/itemstatictext.h"

#include "platform/graphics/color.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace ItemStaticText {

void paint(QPainter &painter, const QStyleOptionViewItem &option, const QString &text)
{
    paint(painter, option, text, color(option));
}

void paint(QPainter &painter, const QStyleOptionViewItem &option, const QString &text, const QColor &pen)
{
    if (text.isEmpty())
        return;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget);
    const int nameWidth = QFontMetrics(option.font).horizontalAdvance(option.text);
    const QRect staticRect = textRect.adjusted(nameWidth + Gap, 0, 0, 0);
    painter.save();
    painter.setFont(option.font);
    painter.setPen(pen);
    painter.drawText(staticRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

// Navy, except on a row drawn with the selection behind it: the selection's text colour there, whether the view has
// the focus or not, as navy on a dark selection cannot be read.
QColor color(const QStyleOptionViewItem &option)
{
    if (!option.state.testFlag(QStyle::State_Selected))
        return colorToQColor(clNavy);
    const QPalette::ColorGroup group = !option.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
        : option.state.testFlag(QStyle::State_Active)                                ? QPalette::Active
                                                                                     : QPalette::Inactive;
    return option.palette.color(group, QPalette::HighlightedText);
}

int width(const QStyleOptionViewItem &option, const QString &text)
{
    return text.isEmpty() ? 0 : Gap + option.fontMetrics.horizontalAdvance(text);
}

} // namespace ItemStaticText
