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
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    // The focused row of a multiple selection is drawn bold, so it stands out among the selected rows.
    bool isFocusedAmongSeveral(const QModelIndex &index) const;
    void paintCellBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void paintStaticText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    TOutlineIcons &m_icons;
    QAbstractItemView *m_view;
};
