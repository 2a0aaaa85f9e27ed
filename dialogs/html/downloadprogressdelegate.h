// TDownloadProgressDelegate: the bar behind the "Progress" text of a row that is downloading.
#pragma once

#include <QStyledItemDelegate>

// The bar's share of the cell is the item's FractionRole value (0 to 1); without one only the text is drawn.
class TDownloadProgressDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int FractionRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The bar's outer rectangle in a cell: cut to the fraction of its width, then 2 pixels in on every side.
    static QRect barRect(const QRect &cell, double fraction);
};
