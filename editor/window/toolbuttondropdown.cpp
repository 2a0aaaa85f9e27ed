// A command's drop-down menu on the toolbars.
#include "editor/window/toolbuttondropdown.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

// Gives a command's buttons a drop-down in one of two modes, told apart by m_menu. With a fill
// function, the buttons share one owned menu that is emptied and refilled before it shows;
// otherwise m_menu stays null and the command's own sub-menu serves.
TToolButtonDropDown::TToolButtonDropDown(QAction &command, std::function<void(QMenu &menu)> fill, QObject *parent)
    : TToolButtonWatch(command, parent)
    , m_fill(std::move(fill))
    , m_menu(std::make_unique<QMenu>())
{
    connect(m_menu.get(), &QMenu::aboutToShow, this, [this] {
        m_menu->clear();
        m_fill(*m_menu);
    });
}

TToolButtonDropDown::TToolButtonDropDown(QAction &subMenu, QObject *parent)
    : TToolButtonWatch(subMenu, parent)
{
}

TToolButtonDropDown::~TToolButtonDropDown() = default;

QMenu &TToolButtonDropDown::menu() const
{
    return m_menu ? *m_menu : *command().menu();
}

void TToolButtonDropDown::equip(QToolButton &button)
{
    if (!m_menu) {
        // No setMenu() here: the button takes the menu from its action.
        button.setPopupMode(QToolButton::InstantPopup);
        return;
    }
    if (button.menu() == m_menu.get())
        return;
    button.setMenu(m_menu.get());
    button.setPopupMode(QToolButton::MenuButtonPopup);
}
