// TDownloadProgressDelegate: the bar behind the "Progress" text of a row that is downloading.
#include "dialogs/html/downloadprogressdelegate.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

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
    if (fraction.isValid()) {
        const QRect outer = barRect(option.rect, fraction.toDouble());
        if (outer.width() > 0 && outer.height() > 0) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0x80, 0x80, 0x80));
            painter->drawRoundedRect(outer, 3, 3);
            painter->setBrush(QColor(0xC0, 0xC0, 0xC0));
            painter->drawRoundedRect(outer.adjusted(1, 1, -1, -1), 3, 3);
            painter->restore();
        }
    }
    QStyledItemDelegate::paint(painter, option, index);
}
