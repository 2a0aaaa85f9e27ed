// A tree's row dragged with the mouse as the window system delivers it, through the tree's own drag.
#pragma once

#include <QApplication>
#include <QList>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace TreeDrag {

// The row pressed with the mouse and dragged through the points (of the tree's viewport; a point outside it lies
// over whatever the screen shows there) with the keys held, then let go at the last one. The moves past the drag
// distance start the tree's drag; its own loop (an X display runs one) takes the rest of the moves and the
// release. False when no drag loop ran.
[[nodiscard]] inline bool dragRowAlong(
    QTreeWidget &tree, const QTreeWidgetItem &row, const QList<QPoint> &path, Qt::KeyboardModifiers modifiers = {})
{
    QWidget &viewport = *tree.viewport();
    const QPoint start = tree.visualItemRect(&row).center();
    const auto send = [&viewport](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                          Qt::KeyboardModifiers keys) {
        QMouseEvent event(type, QPointF(at), viewport.mapToGlobal(QPointF(at)), button, held, keys);
        QCoreApplication::sendEvent(&viewport, &event);
    };
    bool inDragLoop = false;
    bool pressing = true;
    QTimer::singleShot(0, &tree, [&] {
        inDragLoop = pressing;
        constexpr int Steps = 6;
        QPoint from = start;
        for (const QPoint &to : path) {
            for (int step = 1; step <= Steps; ++step) {
                send(QEvent::MouseMove, from + (to - from) * step / Steps, Qt::NoButton, Qt::LeftButton, modifiers);
                QTest::qWait(20);
            }
            from = to;
        }
        send(QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton, modifiers);
    });
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, {});
    send(QEvent::MouseMove, start + QPoint(0, 1), Qt::NoButton, Qt::LeftButton, {});
    send(QEvent::MouseMove, start + QPoint(0, QApplication::startDragDistance() + 3), Qt::NoButton, Qt::LeftButton,
        {});
    pressing = false;
    QCoreApplication::processEvents();
    return inDragLoop;
}

// The row dragged straight to the target and let go there.
[[nodiscard]] inline bool dragRow(
    QTreeWidget &tree, const QTreeWidgetItem &row, QPoint target, Qt::KeyboardModifiers modifiers = {})
{
    return dragRowAlong(tree, row, { target }, modifiers);
}

} // namespace TreeDrag
