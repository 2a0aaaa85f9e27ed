// A command behind a toolbar button's drop-down arrow.
#include "editor/window/toolbuttonarrowcommand.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>

// Puts a second command behind a button's arrow by giving the button an empty menu and catching
// the mouse press before that menu can open. equip() sets the menu and installs the filter;
// eventFilter() compares left presses with arrowRect() and passes other events on.
TToolButtonArrowCommand::TToolButtonArrowCommand(QAction &command, QAction &arrowCommand, QObject *parent)
    : TToolButtonWatch(command, parent)
    , m_arrowCommand(arrowCommand)
    , m_arrowMenu(std::make_unique<QMenu>())
{
}

TToolButtonArrowCommand::~TToolButtonArrowCommand() = default;

QRect TToolButtonArrowCommand::arrowRect(const QToolButton &button)
{
    QStyleOptionToolButton option;
    option.initFrom(&button);
    option.subControls = QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup;
    return button.style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, &button);
}

void TToolButtonArrowCommand::equip(QToolButton &button)
{
    // The shared menu doubles as the mark of an equipped button.
    if (button.menu() == m_arrowMenu.get())
        return;
    button.setMenu(m_arrowMenu.get());
    button.setPopupMode(QToolButton::MenuButtonPopup);
    button.installEventFilter(this);
}

bool TToolButtonArrowCommand::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QToolButton *>(watched);
    // The second press of a quick pair arrives as a double click and would otherwise reach the
    // button.
    if (button && button->menu() == m_arrowMenu.get()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto &press = static_cast<const QMouseEvent &>(*event);
        if (press.button() == Qt::LeftButton && arrowRect(*button).contains(press.position().toPoint())) {
            if (m_arrowCommand.isEnabled())
                m_arrowCommand.trigger();
            // Swallowed even when the arrow command is disabled, or the button would treat the
            // press as a request for its menu.
            return true;
        }
    }
    return TToolButtonWatch::eventFilter(watched, event);
}
