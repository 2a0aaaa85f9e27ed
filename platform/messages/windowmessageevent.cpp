// Posted window messages as Qt events that keep their message numbers.
#include "platform/messages/windowmessageevent.h"

#include <QCoreApplication>
#include <QDebug>

// Carries a numbered message through Qt's event queue: postMessage checks the number and queues an
// event whose type is derived from it, and from() recovers that event on the receiving side.
WindowMessageEvent::WindowMessageEvent(int message, qintptr wParam, qintptr lParam)
    : QEvent(eventType(message))
    , m_message(message)
    , m_wParam(wParam)
    , m_lParam(lParam)
{
}

const WindowMessageEvent *WindowMessageEvent::from(const QEvent *event)
{
    if (!event || event->type() < QEvent::User)
        return nullptr;
    // The cast decides, because an unrelated event class may use the same type number.
    return dynamic_cast<const WindowMessageEvent *>(event);
}

void postMessage(QObject *target, int message, qintptr wParam, qintptr lParam)
{
    if (!target || message < 0 || message > WindowMessageEvent::kLastMessage) {
        qWarning() << "postMessage: ignored message" << message << "for" << target;
        return;
    }
    QCoreApplication::postEvent(target, new WindowMessageEvent(message, wParam, lParam));
}
