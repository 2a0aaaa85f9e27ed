// The search result list's name cells: the name, then the row's score in navy, or in the highlight-text colour on
// the row the keyboard is on while the list has the focus.
#include "reader/searchresultdelegate.h"

#include "platform/graphics/color.h"
#include "ui/itemstatictext.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QStyle>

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

TSearchResultDelegate::TSearchResultDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

void TSearchResultDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem name = option;
    initStyleOption(&name, index);
    const QColor pen = focusedWithKeyboard(name, index, *m_view) ? name.palette.color(QPalette::HighlightedText)
                                                                 : colorToQColor(clNavy);
    ItemStaticText::paint(*painter, name, index.data(StaticTextRole).toString(), pen);
}

QSize TSearchResultDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(size.width() + ItemStaticText::width(option, index.data(StaticTextRole).toString()));
    return size;
}
