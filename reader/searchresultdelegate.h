// TSearchResultDelegate: draws the search result list's names with the score after an item row's name.
#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

class TSearchResultDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The role of the text drawn after the name: "(score)" on item rows, nothing on excerpt rows.
    static constexpr int StaticTextRole = Qt::UserRole + 100;

    explicit TSearchResultDelegate(QAbstractItemView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QAbstractItemView *m_view;
};
