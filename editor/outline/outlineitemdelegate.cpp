// The outline's item delegate: the flag picture before the icon, "(n)" after a notebook's name, the lock mark.
#include "editor/outline/outlineitemdelegate.h"

#include "editor/outline/outlinemodel.h"
#include "ui/itemstatictext.h"
#include "ui/outlineicons.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QPainter>

namespace {

// Paints outline cells and reports their sizes, asking the model for everything through item
// roles. Only the Name column gets extras: paint() fills the cell background, draws the flag at
// the left, hands the narrowed rest to the base class, then adds the static text and the lock
// image. sizeHint() adds the same extra widths, so the two must change together.
constexpr int PictureSize = 16;

} // namespace

TOutlineItemDelegate::TOutlineItemDelegate(TOutlineIcons &icons, QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_icons(icons)
    , m_view(view)
{
}

// Compares the node pointers, not the indexes, so every column of the focused row matches and the
// whole row turns bold.
bool TOutlineItemDelegate::isFocusedAmongSeveral(const QModelIndex &index) const
{
    const QItemSelectionModel *selection = m_view->selectionModel();
    return selection && selection->currentIndex().internalPointer() == index.internalPointer()
        && selection->selectedRows().size() > 1;
}

// The base class calls this from both its painting and its measuring, so the bold font counts in
// the cell's width too.
void TOutlineItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (isFocusedAmongSeveral(index))
        option->font.setBold(true);
}

void TOutlineItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != OutlineColumn::Name) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem rest = option;
    const QVariant flag = index.data(OutlineRole::FlagIcon);
    if (flag.isValid()) {
        // The base class will only fill the narrowed rectangle, so the strip under the flag has to
        // be filled first.
        paintCellBackground(painter, option, index);
        // Centred in the row: with top 0 and height 20, center().y() is 9 and the picture starts
        // at 9 - 8 = 1.
        const QRect flagRect(option.rect.left(), option.rect.center().y() - PictureSize / 2, PictureSize, PictureSize);
        flag.value<QIcon>().paint(painter, flagRect);
        rest.rect.setLeft(rest.rect.left() + PictureSize);
    }
    QStyledItemDelegate::paint(painter, rest, index);
    paintStaticText(painter, rest, index);
    // Drawn last and at the cell's original left edge, so it lies on top of the flag when there is
    // one.
    if (index.data(OutlineRole::Locked).toBool())
        painter->drawImage(option.rect.topLeft(), m_icons.treeImage(OutlineIcon::LockMark));
}

// The row colour and the selection fill the whole cell, also under the flag picture drawn before the item.
void TOutlineItemDelegate::paintCellBackground(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
}

void TOutlineItemDelegate::paintStaticText(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem text = option;
    initStyleOption(&text, index);
    ItemStaticText::paint(*painter, text, index.data(OutlineRole::StaticText).toString());
}

QSize TOutlineItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int height = index.data(OutlineRole::RowHeight).toInt();
    if (!m_measuringWidths)
        return QSize(0, height);
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The height stays the model's even when widths are measured, so both modes agree on the row
    // height.
    size.setHeight(height);
    if (index.column() == OutlineColumn::Name) {
        // Matches the shift that paint() makes for the flag; without it a fitted column would cut
        // off the end of the name.
        if (index.data(OutlineRole::FlagIcon).isValid())
            size.setWidth(size.width() + PictureSize);
        size.setWidth(size.width() + ItemStaticText::width(option, index.data(OutlineRole::StaticText).toString()));
    }
    return size;
}
