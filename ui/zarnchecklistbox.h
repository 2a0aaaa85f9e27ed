// TzarnCheckListBox: the themed list box whose items carry a check box.
#pragma once

#include "ui/zarnlistbox.h"

class TzarnCheckListBox : public TzarnListBox
{
    Q_OBJECT

public:
    explicit TzarnCheckListBox(QWidget *parent = nullptr);

    // Appends an item with an unchecked box.
    void addCheckItem(const QString &text);
    bool Checked(int index) const;
    void setChecked(int index, bool checked);
};
