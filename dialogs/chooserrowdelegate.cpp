// TChooserRowDelegate: a notebook's count after its name.
#include "dialogs/chooserrowdelegate.h"

#include <QApplication>
#include <QPainter>

namespace {
constexpr int CountGap = 4;
}

// A row without the role reads as 0 and, like a notebook with no notes, gives no text; 3 gives
// "(3)".
QString TChooserRowDelegate::countText(const QModelIndex &index)
{
    const int notes = index.data(NotesCountRole).toInt();
    return notes > 0 ? QStringLiteral("(%1)").arg(notes) : QString();
}

void TChooserRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QString count = countText(index);
    if (count.isEmpty())
        return;
    QStyleOptionViewItem name = option;
    // Fills in the row's text and font, which the option passed in does not carry yet and the
    // measuring below needs.
    initStyleOption(&name, index);
    const QWidget *view = option.widget;
    const QStyle *style = view ? view->style() : QApplication::style();
    const QRect textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &name, view);
    const int nameWidth = name.fontMetrics.horizontalAdvance(name.text);
    // The count starts where the name ends. For a name 60 pixels wide and a style margin of 2 that
    // is 60 + 4 + 2 = 66 pixels into the text area; when no width is left, no count is drawn.
    QRect countArea
        = textArea.adjusted(nameWidth + CountGap + style->pixelMetric(QStyle::PM_FocusFrameHMargin), 0, 0, 0);
    if (countArea.width() <= 0)
        return;
    // The focused row of the focused tree has the highlight behind it.
    const bool focusedRow = (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Selected);
    // The view goes on using this painter, so font and pen are put back.
    painter->save();
    painter->setFont(name.font);
    painter->setPen(focusedRow ? option.palette.color(QPalette::Active, QPalette::HighlightedText) : countColour());
    painter->drawText(countArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, count);
    painter->restore();
}

QSize TChooserRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Adds the gap and the count to the width, so a column sized to its contents leaves room for
    // what paint draws after the name.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString count = countText(index);
    if (!count.isEmpty())
        size.rwidth() += CountGap + option.fontMetrics.horizontalAdvance(count);
    return size;
}
