// The search result list's name cells: the name, then the row's score in navy.
#include "reader/searchresultdelegate.h"

#include "ui/itemstatictext.h"

#include <QAbstractItemView>

TSearchResultDelegate::TSearchResultDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(view)
{
}

void TSearchResultDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem name = option;
    initStyleOption(&name, index);
    ItemStaticText::paint(*painter, name, index.data(StaticTextRole).toString());
}

QSize TSearchResultDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(size.width() + ItemStaticText::width(option, index.data(StaticTextRole).toString()));
    return size;
}
