// TContentsIconPainter: the contents tree's icons from the image list.
#include "reader/contentsiconpainter.h"

#include "document/outlinenode.h"
#include "reader/contentsmodel.h"
#include "ui/outlineicons.h"
#include "ui/zarnpngimagelist.h"

#include <QApplication>
#include <QPainter>

// Splits the drawing of a row in two: the usual delegate draws all but the icon, then the image
// list draws the icon into the room left for it. Both halves rest on initStyleOption, which sets
// that room's size, and on imageOf, which asks the model for the row's image.
TContentsIconPainter::TContentsIconPainter(const TContentsModel &model, TOutlineIcons &icons, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_icons(icons)
{
}

int TContentsIconPainter::imageOf(const QModelIndex &index) const
{
    const TOutlineNode *node = m_model.nodeOf(index);
    return node ? m_model.iconOf(*node) : -1;
}

// The row keeps its icon's room, but the style draws no icon there.
void TContentsIconPainter::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base fills in the model's own decoration, so the changes below must follow it.
    QStyledItemDelegate::initStyleOption(option, index);
    const std::optional<QSize> size = m_icons.ImageListTree().GetImageSize(imageOf(index));
    if (!size)
        return;
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = *size;
    option->icon = QIcon();
}

void TContentsIconPainter::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The base class calls initStyleOption itself, so it already lays the row out with the empty
    // icon.
    QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem look(option);
    initStyleOption(&look, index);
    if (!(look.features & QStyleOptionViewItem::HasDecoration))
        return;
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    // The style is asked with the same options the row was drawn with, so the icon lands exactly
    // in the room kept for it, whatever the style's margins.
    const QRect place = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &look, option.widget);
    m_icons.ImageListTree().DrawAt(*painter, place.x(), place.y(), imageOf(index));
}
