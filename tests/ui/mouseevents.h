// Sending mouse presses, moves and releases to a widget, as the window system would.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// button is the one that changed (none for a move); held are the buttons down after the event.
inline void sendMouse(QWidget &widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// The left button pressed, dragged and released.
inline void pressAt(QWidget &w, QPoint at)
{
    sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}
inline void dragTo(QWidget &w, QPoint at)
{
    sendMouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}
inline void releaseAt(QWidget &w, QPoint at)
{
    sendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}
