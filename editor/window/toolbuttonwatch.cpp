// Finding a command's buttons on the toolbars.
#include "editor/window/toolbuttonwatch.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

TToolButtonWatch::TToolButtonWatch(QAction &command, QObject *parent)
    : QObject(parent)
    , m_command(command)
{
}

void TToolButtonWatch::watch(QToolBar &toolBar)
{
    toolBar.installEventFilter(this);
    equipOn(toolBar);
}

// The toolbar makes a button for an added command only after the event, so the button is looked for afterwards.
bool TToolButtonWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ActionAdded) {
        if (QPointer<QToolBar> toolBar = qobject_cast<QToolBar *>(watched)) {
            QTimer::singleShot(0, this, [this, toolBar] {
                if (toolBar)
                    equipOn(*toolBar);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void TToolButtonWatch::equipOn(QToolBar &toolBar)
{
    if (auto *button = qobject_cast<QToolButton *>(toolBar.widgetForAction(&m_command)))
        equip(*button);
}
