// TzarnRadioGroup: a group box with one radio button per text, of which one is chosen.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QIcon>
#include <QStringList>

class QGridLayout;

class TzarnRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit TzarnRadioGroup(QWidget *parent = nullptr);

    QStringList Items() const { return m_items; }
    // New buttons, one per text, in Columns columns filled top to bottom; ItemIndex becomes -1.
    void setItems(const QStringList &items);
    int Columns() const { return m_columns; }
    void setColumns(int columns);
    // Large-icon buttons: one picture per item, drawn at size pixels above the item's text (a button that shows as
    // pushed in while it is the chosen one). Without pictures the items are plain radio buttons.
    void setItemIcons(const QList<QIcon> &icons, int size);
    // The chosen button, -1 for none.
    int ItemIndex() const;
    void setItemIndex(int index);

signals:
    // OnClick: the user chose a button.
    void clicked();

private:
    void rebuild();

    QAbstractButton *makeButton(int item);

    QStringList m_items;
    QList<QIcon> m_icons;
    int m_iconSize = 0;
    int m_columns = 1;
    QButtonGroup *m_buttons;
    QGridLayout *m_layout;
};
