// Keys typed into the focused widget from a timer, as they come from the window system while the window works:
// each waits for the event loop, so a long step of work leaves them waiting, and the longest wait is measured.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyCombination>
#include <QList>
#include <QString>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

struct TypedKeys
{
    qint64 longestWait = 0; // beyond the time between two keys
    bool typedBeforeTheEndWasLaidOut = false;
};

namespace TypedKeysDetail {

// Presses key number 0 to count - 1 into the focused widget a key every 40 ms, as a quick typist does.
inline TypedKeys pressByTimer(qsizetype count, const std::function<void(qsizetype)> &press, const QTextLayout *end)
{
    constexpr int KeyEveryMs = 40;
    TypedKeys result;
    qsizetype next = 0;
    QElapsedTimer sinceLastKey;
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        result.longestWait = std::max(result.longestWait, sinceLastKey.restart() - KeyEveryMs);
        result.typedBeforeTheEndWasLaidOut |= end && end->lineCount() == 0;
        press(next++);
        if (next == count)
            keys.stop();
    });
    sinceLastKey.start();
    keys.start(KeyEveryMs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !keys.isActive(); }, 60000));
    return result;
}

} // namespace TypedKeysDetail

// Types the text into the focused widget, watching the layout of a note's end.
inline TypedKeys typeByTimer(const QString &typed, const QTextLayout &end)
{
    return TypedKeysDetail::pressByTimer(
        typed.size(), [&typed](qsizetype at) { QTest::keyClick(QApplication::focusWidget(), typed.at(at).toLatin1()); },
        &end);
}

// Presses the keys (such as the arrows, which leave a note as it is) into the focused widget.
inline TypedKeys typeByTimer(const QList<QKeyCombination> &keys)
{
    return TypedKeysDetail::pressByTimer(
        keys.size(),
        [&keys](qsizetype at) {
            QTest::keyClick(QApplication::focusWidget(), keys.at(at).key(), keys.at(at).keyboardModifiers());
        },
        nullptr);
}
