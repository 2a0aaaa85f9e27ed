// Keys and mouse clicks as the user gives them to the reader's windows, through the platform's path.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

// QtTest declares QtGui's own entry for keys from the window system (qt_sendShortcutOverrideEvent): a window's
// shortcuts take the key before any widget does.

namespace UserInput {

// A key pressed and let go on the widget that has the keyboard focus (or on widget): a shortcut of its window
// takes it first, as from the keyboard.
inline void keyClick(
    QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
{
    if (qt_sendShortcutOverrideEvent(widget, 0, key, modifiers, text))
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// The focused widget, or the window itself when nothing in it has the focus.
inline QWidget *focusedIn(QWidget &window)
{
    QWidget *focused = QApplication::focusWidget();
    return focused && focused->window() == window.window() ? focused : &window;
}

// Each character typed on the focused widget.
inline void keyClicks(QWidget *widget, const QString &text)
{
    for (const QChar character : text) {
        const QKeySequence sequence(character);
        keyClick(widget, sequence.isEmpty() ? Qt::Key(0) : sequence[0].key(), Qt::NoModifier, QString(character));
    }
}

// A left click at the point: press and release, as the mouse gives them.
inline void leftClick(QWidget *widget, QPoint at)
{
    const QPoint global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// A double click of the left button at the point, as the mouse gives it: a click, then a press that is a double
// click, and its release.
inline void doubleClick(QWidget *widget, QPoint at)
{
    leftClick(widget, at);
    const QPoint global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace UserInput
