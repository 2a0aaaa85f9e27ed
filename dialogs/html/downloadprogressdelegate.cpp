// TDownloadProgressDelegate: the bar behind the "Progress" text of a row that is downloading.
#include "dialogs/html/downloadprogressdelegate.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <cmath>

namespace {

void paintBar(QPainter *painter, const QRect &outer)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0x80, 0x80, 0x80));
    painter->drawRoundedRect(outer, 3, 3);
    painter->setBrush(QColor(0xC0, 0xC0, 0xC0));
    painter->drawRoundedRect(outer.adjusted(1, 1, -1, -1), 3, 3);
    painter->restore();
}

} // namespace

QRect TDownloadProgressDelegate::barRect(const QRect &cell, double fraction)
{
    QRect bar = cell;
    bar.setWidth(int(std::lround(cell.width() * qBound(0.0, fraction, 1.0))));
    return bar.adjusted(2, 2, -2, -2);
}

void TDownloadProgressDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant fraction = index.data(FractionRole);
    const QRect outer = fraction.isValid() ? barRect(option.rect, fraction.toDouble()) : QRect();
    if (outer.width() <= 0 || outer.height() <= 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    // The cell's background and a selected row's highlight go first, so that they do not cover the bar.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);
    paintBar(painter, outer);
    cell.backgroundBrush = Qt::NoBrush;
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        cell.palette.setBrush(group, QPalette::Highlight, Qt::transparent);
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}
