// TzarnListBox: the themed list box: window-coloured, with a sunken frame and range bars.
#pragma once

#include "ui/sunkenframed.h"

#include <QListWidget>

// A list of texts, one selected at a time unless the caller says otherwise. Rows are ItemHeight pixels high
// when an item height is set (the combo box's drop-down list), otherwise as tall as the font asks.
class TzarnListBox : public SunkenFramed<QListWidget>
{
    Q_OBJECT

public:
    explicit TzarnListBox(QWidget *parent = nullptr);

    int ItemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);
    // ItemIndex: the current row, -1 for none.
    int ItemIndex() const { return currentRow(); }
    void setItemIndex(int index) { setCurrentRow(index); }

private:
    int m_itemHeight = 0;
};
