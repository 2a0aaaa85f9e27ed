// Keys typed into the focused widget from a timer, as they come from the window system while the window works:
// each waits for the event loop, so a long step of work leaves them waiting, and the longest wait tells it.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

struct TypedKeys
{
    qint64 longestWait = 0; // beyond the time between two keys
    bool typedBeforeTheEndWasLaidOut = false;
};

// Types the text into the focused widget a key every 40 ms, as a quick typist does, while a note is laid out,
// watching the layout of the note's end.
inline TypedKeys typeByTimer(const QString &typed, const QTextLayout &end)
{
    constexpr int KeyEveryMs = 40;
    TypedKeys result;
    qsizetype next = 0;
    QElapsedTimer sinceLastKey;
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        result.longestWait = std::max(result.longestWait, sinceLastKey.restart() - KeyEveryMs);
        result.typedBeforeTheEndWasLaidOut |= end.lineCount() == 0;
        QTest::keyClick(QApplication::focusWidget(), typed.at(next++).toLatin1());
        if (next == typed.size())
            keys.stop();
    });
    sinceLastKey.start();
    keys.start(KeyEveryMs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !keys.isActive(); }, 60000));
    return result;
}
