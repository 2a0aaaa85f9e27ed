// TzarnCheckListBox: the themed list box whose items carry a check box.
#include "ui/zarnchecklistbox.h"

// Gives the list's items a check box and reads or sets it by row; a row that does not exist reads
// as unchecked and ignores a write.
TzarnCheckListBox::TzarnCheckListBox(QWidget *parent)
    : TzarnListBox(parent)
{
}

void TzarnCheckListBox::addCheckItem(const QString &text)
{
    auto *item = new QListWidgetItem(text, this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // An item shows a box only once it has a check state; the flag alone is not enough.
    item->setCheckState(Qt::Unchecked);
}

bool TzarnCheckListBox::Checked(int index) const
{
    const QListWidgetItem *it = item(index);
    return it && it->checkState() == Qt::Checked;
}

void TzarnCheckListBox::setChecked(int index, bool checked)
{
    if (QListWidgetItem *it = item(index))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}
