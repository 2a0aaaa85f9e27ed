// Posted window messages: they keep their numbers and parameters and arrive in order from the event loop.
#include "platform/messages/windowmessageevent.h"
#include "platform/messages/windowmessages.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using namespace WindowMessages;

namespace {

// Records window messages in order of arrival and counts other custom events apart, so a test can
// tell a dropped message from one delivered as something else.
class MessageLog : public QObject
{
public:
    std::vector<std::tuple<int, qintptr, qintptr>> received;
    int otherEvents = 0;

protected:
    // Qt passes events of type QEvent::User and above to customEvent, which is where posted
    // messages arrive.
    void customEvent(QEvent *event) override
    {
        if (const auto *message = WindowMessageEvent::from(event))
            received.emplace_back(message->message(), message->wParam(), message->lParam());
        else
            ++otherEvents;
    }
};

} // namespace

TEST(WindowMessage, ArrivesFromTheEventLoopInOrderWithItsParameters)
{
    MessageLog window;
    postMessage(&window, WM_DEFERRED_START);
    postMessage(&window, WM_HANDOVER_FILE, 7, -1);
    postMessage(&window, WM_MAGNET_TOPMOST, 0, qintptr(1) << 40);
    // Posting only queues the message; nothing reaches the window before the queue is run.
    EXPECT_TRUE(window.received.empty());
    QCoreApplication::sendPostedEvents(&window);
    // The numbers are spelled out so that a changed constant fails here. The last parameter, 2 to
    // the power of 40, would be lost if it passed through 32 bits.
    const std::vector<std::tuple<int, qintptr, qintptr>> expected {
        { 1154, 0, 0 },
        { 1040, 7, -1 },
        { 14946, 0, qintptr(1) << 40 },
    };
    EXPECT_EQ(window.received, expected);
}

TEST(WindowMessage, EventTypeKeepsTheMessageNumber)
{
    WindowMessageEvent event(WM_DEFERRED_START);
    EXPECT_EQ(event.type(), QEvent::Type(QEvent::User + 1154));
    EXPECT_EQ(WindowMessageEvent::from(&event), &event);

    // Has the same type number as the message but is a plain QEvent, so the number alone must not
    // be enough for from().
    QEvent otherUserEvent(QEvent::Type(QEvent::User + 1154));
    QTimerEvent timerEvent(1);
    EXPECT_EQ(WindowMessageEvent::from(&otherUserEvent), nullptr);
    EXPECT_EQ(WindowMessageEvent::from(&timerEvent), nullptr);
    EXPECT_EQ(WindowMessageEvent::from(nullptr), nullptr);
}

TEST(WindowMessage, UnusableTargetsAndNumbersAreIgnored)
{
    // On the heap so that it can be destroyed while its message is still queued. QObject's
    // destructor removes the events pending for it, and the run below must not reach the deleted
    // window.
    auto *window = new MessageLog;
    postMessage(window, WM_SHUTDOWN_APP);
    delete window;
    QCoreApplication::sendPostedEvents();

    MessageLog other;
    postMessage(nullptr, WM_SHUTDOWN_APP);
    // These two lie just outside the range of numbers at either end.
    postMessage(&other, -1);
    postMessage(&other, WindowMessageEvent::kLastMessage + 1);
    QCoreApplication::sendPostedEvents(&other);
    EXPECT_TRUE(other.received.empty());
    EXPECT_EQ(other.otherEvents, 0);
}
