// RichInputHold: an application-wide filter of input events, letting through only those of the modal window.
#include "platform/richtext/richinputhold.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Whether the object belongs to the modal window on top (its window or one of its widgets).
bool inModalWindow(QObject *watched)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    if (const auto *window = qobject_cast<QWindow *>(watched))
        return window == modal->windowHandle();
    const auto *widget = qobject_cast<QWidget *>(watched);
    return widget && (widget == modal || modal->isAncestorOf(widget));
}

} // namespace

RichInputHold::RichInputHold()
{
    qApp->installEventFilter(this);
}

RichInputHold::~RichInputHold()
{
    qApp->removeEventFilter(this);
}

bool RichInputHold::eventFilter(QObject *watched, QEvent *event)
{
    return isInput(event->type()) && !inModalWindow(watched);
}
