// TzarnListBox: the themed list box: window-coloured, with a sunken frame and range bars.
#include "ui/zarnlistbox.h"

#include <QStyledItemDelegate>

namespace {

// Rows of one fixed height, as a list box with an item height draws them.
class FixedRowHeight : public QStyledItemDelegate
{
public:
    FixedRowHeight(int height, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_height(height)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_height);
    }

private:
    int m_height;
};

} // namespace

TzarnListBox::TzarnListBox(QWidget *parent)
    : SunkenFramed(parent, SunkenFrameLook {}, &ThemeColorTable::Window)
{
}

void TzarnListBox::setItemHeight(int height)
{
    if (height == m_itemHeight)
        return;
    m_itemHeight = height;
    QAbstractItemDelegate *old = itemDelegate();
    setItemDelegate(new FixedRowHeight(height, this));
    setUniformItemSizes(true);
    if (old && old->parent() == this)
        old->deleteLater();
}
