// TFontNameDelegate: the entries of the font-name box, each drawn in its own font so the user sees the face.
#pragma once

#include <QStyledItemDelegate>

class TFontNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The face is shown at this size.
    static constexpr int SamplePointSize = 12;

    using QStyledItemDelegate::QStyledItemDelegate;

    // One and a half times the height of the box's own font, whole pixels.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
