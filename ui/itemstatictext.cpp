// The text an item view draws after a row's name, in navy or in the highlight-text colour.
#include "ui/itemstatictext.h"

#include "platform/graphics/color.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace {

bool focusedWithKeyboard(const QStyleOptionViewItem &option, const QModelIndex &index, const QAbstractItemView &view)
{
    if (option.state & QStyle::State_HasFocus)
        return true;
    const QItemSelectionModel *selection = view.selectionModel();
    return view.hasFocus() && selection && selection->currentIndex().isValid()
        && selection->currentIndex().siblingAtColumn(index.column()) == index;
}

} // namespace

namespace ItemStaticText {

void paint(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
    const QAbstractItemView &view, const QString &text)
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
    painter.setPen(focusedWithKeyboard(option, index, view) ? option.palette.color(QPalette::HighlightedText)
                                                            : colorToQColor(clNavy));
    painter.drawText(staticRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

int width(const QStyleOptionViewItem &option, const QString &text)
{
    return text.isEmpty() ? 0 : Gap + option.fontMetrics.horizontalAdvance(text);
}

} // namespace ItemStaticText
