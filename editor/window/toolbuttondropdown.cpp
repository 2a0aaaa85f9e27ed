// A command's drop-down menu on the toolbars.
#include "editor/window/toolbuttondropdown.h"

#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

TToolButtonDropDown::TToolButtonDropDown(QAction &command, std::function<void(QMenu &menu)> fill, QObject *parent)
    : QObject(parent)
    , m_command(command)
    , m_fill(std::move(fill))
    , m_menu(std::make_unique<QMenu>())
{
    connect(m_menu.get(), &QMenu::aboutToShow, this, [this] {
        m_menu->clear();
        m_fill(*m_menu);
    });
}

TToolButtonDropDown::~TToolButtonDropDown() = default;

void TToolButtonDropDown::watch(QToolBar &toolBar)
{
    toolBar.installEventFilter(this);
    equip(toolBar);
}

// The toolbar makes a button for an added command only after the event, so the button is looked for afterwards.
bool TToolButtonDropDown::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ActionAdded) {
        QPointer<QToolBar> toolBar = qobject_cast<QToolBar *>(watched);
        QTimer::singleShot(0, this, [this, toolBar] {
            if (toolBar)
                equip(*toolBar);
        });
    }
    return QObject::eventFilter(watched, event);
}

void TToolButtonDropDown::equip(QToolBar &toolBar)
{
    auto *button = qobject_cast<QToolButton *>(toolBar.widgetForAction(&m_command));
    if (!button || button->menu() == m_menu.get())
        return;
    button->setMenu(m_menu.get());
    button->setPopupMode(QToolButton::MenuButtonPopup);
}
