// Sending mouse presses, moves and releases to a widget, as the window system would.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void sendMouse(QWidget &widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

inline void pressAt(QWidget &w, QPoint at)
{
    sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
}
inline void dragTo(QWidget &w, QPoint at)
{
    sendMouse(w, QEvent::MouseMove, at, Qt::LeftButton);
}
inline void releaseAt(QWidget &w, QPoint at)
{
    sendMouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
}
