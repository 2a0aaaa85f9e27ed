// The font-name box's entries.
#include "editor/format/fontnamedelegate.h"

// The width is the face's at the sample size; the height follows the box's own font.
QSize TFontNameDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(QFontMetrics(option.font).height() * 3 / 2);
    return size;
}

void TFontNameDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    QFont face(index.data(Qt::DisplayRole).toString());
    face.setPointSize(SamplePointSize);
    option->font = face;
    option->fontMetrics = QFontMetrics(face);
}
