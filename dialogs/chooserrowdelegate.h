// TChooserRowDelegate: paints a notebook's "(n)" after its name in the chooser, as a text of its own.
#pragma once

#include <QStyledItemDelegate>

class TChooserRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The number of notes among a notebook's direct children; rows without it show no count.
    static constexpr int NotesCountRole = Qt::UserRole + 1;
    // The count's colour away from the focused row.
    static QColor countColour() { return QColor(0x00, 0x00, 0x80); }

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    static QString countText(const QModelIndex &index);
};
