// Windows dragged by their title bar with the real pointer under a window manager (xdotool moves the pointer on the X
// display), for the tests of where a dragged window ends.
#pragma once

#include "ui/windowmagnet.h"

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

// The pointer pressed on the point of the screen, moved in steps to the end and released, as the user drags.
inline bool dragOnScreen(QPoint from, QPoint to)
{
    QStringList arguments { QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
        QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1") };
    constexpr int Steps = 8;
    for (int step = 1; step <= Steps; ++step) {
        const QPoint at = from + (to - from) * step / Steps;
        arguments << QStringLiteral("sleep") << QStringLiteral("0.03") << QStringLiteral("mousemove")
                  << QString::number(at.x()) << QString::number(at.y());
    }
    arguments << QStringLiteral("sleep") << QStringLiteral("0.05") << QStringLiteral("mouseup") << QStringLiteral("1");
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Why no window can be dragged on this display, or nothing when it can.
inline const char *whyWindowsCannotBeDragged()
{
    if (!WindowMagnet::snappingSupported())
        return "this window system places windows itself";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return "xdotool drags the pointer on the display";
    return nullptr;
}

// The middle of the window's title bar on the screen, once the window manager has framed it (nothing without one).
inline std::optional<QPoint> titleBarGrip(const QWidget &window)
{
    QTest::qWait(300);
    const QRect frame = window.frameGeometry();
    const int captionHeight = window.geometry().top() - frame.top();
    if (captionHeight <= 0) {
        ADD_FAILURE() << "the window manager shows no title bar";
        return std::nullopt;
    }
    return QPoint(frame.left() + frame.width() / 2, frame.top() + captionHeight / 2);
}

// The window dragged by its title bar so that its frame's top-left corner would end at the point; where the corner is
// once the drag and any correction have settled (nothing when the drag could not be made).
inline std::optional<QPoint> dragFrameTo(QWidget &window, QPoint frameTopLeft, QPoint expected)
{
    const std::optional<QPoint> grab = titleBarGrip(window);
    if (!grab)
        return std::nullopt;
    const QRect frame = window.frameGeometry();
    if (!dragOnScreen(*grab, *grab + (frameTopLeft - frame.topLeft()))) {
        ADD_FAILURE() << "xdotool failed";
        return std::nullopt;
    }
    QTest::qWaitFor([&] { return window.frameGeometry().topLeft() == expected; }, 3000);
    QTest::qWait(WindowMagnet::SettleDelay * 3);
    return window.frameGeometry().topLeft();
}
