// Posted window messages as Qt events that keep their message numbers.
#pragma once

#include <QEvent>
#include <QObject>

// Event type = QEvent::User + the message number, so a message stays recognisable in event filters and
// debuggers. A receiver handles it in event() or customEvent():
//     if (const auto *message = WindowMessageEvent::from(event)) switch (message->message()) { ... }
class WindowMessageEvent : public QEvent
{
public:
    // Messages numbered 0 to this fit in Qt's range of user event types.
    static constexpr int kLastMessage = QEvent::MaxUser - QEvent::User;

    WindowMessageEvent(int message, qintptr wParam = 0, qintptr lParam = 0);

    int message() const { return m_message; }
    qintptr wParam() const { return m_wParam; }
    qintptr lParam() const { return m_lParam; }

    static QEvent::Type eventType(int message) { return QEvent::Type(QEvent::User + message); }
    // The message an event carries, or nullptr for any other event.
    static const WindowMessageEvent *from(const QEvent *event);

private:
    int m_message;
    qintptr m_wParam;
    qintptr m_lParam;
};

// Queues the message for target; it arrives from the event loop after the events already queued. A null
// target or a number outside 0..kLastMessage is ignored; a target destroyed meanwhile never receives it.
void postMessage(QObject *target, int message, qintptr wParam = 0, qintptr lParam = 0);
