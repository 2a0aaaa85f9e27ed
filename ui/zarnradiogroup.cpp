// TzarnRadioGroup: a group box with one radio button per text, of which one is chosen.
#include "ui/zarnradiogroup.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QToolButton>

TzarnRadioGroup::TzarnRadioGroup(QWidget *parent)
    : QGroupBox(parent)
    , m_buttons(new QButtonGroup(this))
    , m_layout(new QGridLayout(this))
{
    // idClicked comes from a click, not from setChecked, so setItemIndex does not emit clicked.
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int) { emit clicked(); });
}

void TzarnRadioGroup::setItems(const QStringList &items)
{
    m_items = items;
    rebuild();
}

void TzarnRadioGroup::setColumns(int columns)
{
    // At least 1, because rebuild divides by it.
    m_columns = std::max(columns, 1);
    rebuild();
}

int TzarnRadioGroup::ItemIndex() const
{
    // rebuild gives each button its item's index as id, so the checked id is the index.
    return m_buttons->checkedId();
}

void TzarnRadioGroup::setItemIndex(int index)
{
    // An index with no button, such as -1, falls through and clears the choice.
    if (QAbstractButton *button = m_buttons->button(index)) {
        button->setChecked(true);
        return;
    }
    // No button chosen: the group lets none be checked only while it is not exclusive.
    m_buttons->setExclusive(false);
    for (QAbstractButton *button : m_buttons->buttons())
        button->setChecked(false);
    m_buttons->setExclusive(true);
}

void TzarnRadioGroup::rebuild()
{
    for (QAbstractButton *button : m_buttons->buttons()) {
        // Leaves the group first, since the new buttons reuse the same ids.
        m_buttons->removeButton(button);
        m_layout->removeWidget(button);
        // deleteLater waits for the event loop, so the old button is hidden now to keep it from
        // showing among the new ones.
        button->hide();
        button->deleteLater();
    }
    // Rounds up: 5 items in 2 columns give (5 + 1) / 2 = 3 rows, and item 3 lands in row 0, column
    // 1.
    const int rows = (int(m_items.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_items.size(); ++i) {
        QAbstractButton *button = makeButton(i);
        m_buttons->addButton(button, i);
        m_layout->addWidget(button, rows ? i % rows : 0, rows ? i / rows : 0);
    }
}

void TzarnRadioGroup::setItemIcons(const QList<QIcon> &icons, int size)
{
    m_icons = icons;
    m_iconSize = size;
    // The new buttons start unchecked, so an item has to be chosen after this call.
    rebuild();
}

QAbstractButton *TzarnRadioGroup::makeButton(int item)
{
    // Items beyond the last icon stay plain radio buttons.
    if (item >= m_icons.size())
        return new QRadioButton(m_items[item], this);
    auto *button = new QToolButton(this);
    button->setText(m_items[item]);
    button->setIcon(m_icons[item]);
    button->setIconSize(QSize(m_iconSize, m_iconSize));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return button;
}
