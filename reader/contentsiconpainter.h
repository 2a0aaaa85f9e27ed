// TContentsIconPainter: draws the contents tree's item icons straight from the tree's image list.
#pragma once

#include <QStyledItemDelegate>

class TContentsModel;
class TOutlineIcons;

// Each row keeps room for its icon at the size the image list gives for it, and the icon is drawn there from the
// list at full opacity; the rest of the row (name, font, colours, selection) is drawn as usual.
class TContentsIconPainter : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TContentsIconPainter(const TContentsModel &model, TOutlineIcons &icons, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    // The entry of the tree's image list that the row shows; -1 for none.
    int imageOf(const QModelIndex &index) const;

    const TContentsModel &m_model;
    TOutlineIcons &m_icons;
};
