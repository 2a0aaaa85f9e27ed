// TOutlineItemDelegate: draws an outline row's extras: the flag picture, the child count and the lock mark.
#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;
class TOutlineIcons;

class TOutlineItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TOutlineItemDelegate(TOutlineIcons &icons, QAbstractItemView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A row's height alone unless the view measures column widths: the tree asks every row for its height each
    // time it lays its rows out, and laying out each cell's text for that is what made a large outline slow.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Set while the view measures the widths of a column's cells.
    void setMeasuringWidths(bool measuring) { m_measuringWidths = measuring; }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    // The focused row of a multiple selection is drawn bold, so it stands out among the selected rows.
    bool isFocusedAmongSeveral(const QModelIndex &index) const;
    void paintCellBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void paintStaticText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    TOutlineIcons &m_icons;
    QAbstractItemView *m_view;
    bool m_measuringWidths = false;
};
