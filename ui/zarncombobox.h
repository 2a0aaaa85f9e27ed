// TzarnComboBox: the program's own combo box: an edit box, a small drop-down button and a list that drops down.
#pragma once

#include "ui/zarnedit.h"

#include <QStringList>

class TzarnButton;
class TzarnComboWindow;
class TzarnListBox;

// ItemIndex is -1 (nothing chosen) or a row of Items; choosing a row shows its text. In the drop-down list
// style the text is read-only and a press on it opens the list. The list opens below the box, or above it
// when the screen has no room below, DropDownCount rows high at most, each ItemHeight pixels.
class TzarnComboBox : public TzarnEdit
{
    Q_OBJECT

public:
    enum class TComboStyle { csDropDown, csSimple, csDropDownList };
    static constexpr int ButtonWidth = 15;
    // Page Up and Page Down move the choice by this many rows.
    static constexpr int PageRows = 3;
    static constexpr int WheelStep = 120;

    explicit TzarnComboBox(QWidget *parent = nullptr);

    TzarnButton *ComboButton() const { return m_button; }
    TzarnListBox *listBox() const { return m_list; }
    TzarnComboWindow *dropDownWindow() const { return m_window; }

    bool AutoComplete() const { return m_autoComplete; }
    void setAutoComplete(bool on) { m_autoComplete = on; }
    TComboStyle Style() const { return m_style; }
    void setStyle(TComboStyle style);
    int DropDownCount() const { return m_dropDownCount; }
    void setDropDownCount(int count) { m_dropDownCount = count; }
    int ItemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);
    bool Sorted() const;
    void setSorted(bool sorted);

    QStringList Items() const;
    void setItems(const QStringList &items);
    void addItem(const QString &item);
    int ItemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);
    // The chosen item's text in the drop-down list style, the edit's text otherwise (and with no choice).
    QString Text() const;
    void setText(const QString &text) { setAsstring(text); }

    // The least height at which the text fits: frame, text and a quarter of the smaller text height.
    int minimumComboHeight() const;
    bool isDroppedDown() const;

public slots:
    void DropDown();
    void CloseUp();

signals:
    void closedUp();
    void droppedDown();
    void listBoxClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class TzarnComboWindow;
    void windowClosed();
    void listMouseUp(QPoint at);
    void placeButton();
    void placeWindow(int rows);
    void selectInList();
    void updateButton();
    void moveChoice(int steps);

    TzarnButton *m_button;
    TzarnComboWindow *m_window;
    TzarnListBox *m_list;
    bool m_autoComplete = true;
    TComboStyle m_style = TComboStyle::csDropDown;
    int m_dropDownCount = 8;
    int m_itemHeight = 13;
    int m_itemIndex = -1;
};
