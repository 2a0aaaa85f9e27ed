// TzarnComboWindow: the borderless drop-down window of TzarnComboBox, holding its list.
#pragma once

#include <QWidget>

class TzarnComboBox;
class TzarnListBox;

// A pop-up window: it floats above everything, and a click anywhere else closes it. Esc closes it; Enter
// or Space takes the list's current item into the combo box and closes it. However it closes, the combo
// box hears of it (CloseUp).
class TzarnComboWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TzarnComboWindow(TzarnComboBox *combo);

    TzarnComboBox *combo() const { return m_combo; }
    TzarnListBox *listBox() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The list fills the window, however few rows it holds.
    void resizeEvent(QResizeEvent *event) override;

private:
    bool handleKey(int key);

    TzarnComboBox *m_combo;
    TzarnListBox *m_list;
};
