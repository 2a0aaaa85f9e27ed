// Keys, clicks and activation given to a window the way the window system gives them.
#include "support/sweep/windowinput.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

void pressAsTheKeyboardDoes(QWindow &window, const SweepKey &key)
{
    // The key may close the window it was pressed on: its release then goes nowhere, as on a real display.
    const QPointer<QWindow> pressedOn(&window);
    QTest::keyPress(&window, key.combination.key(), key.combination.keyboardModifiers());
    if (pressedOn)
        QTest::keyRelease(pressedOn, key.combination.key(), key.combination.keyboardModifiers());
}

void clickAsTheMouseDoes(QWidget &widget, QPoint at, Qt::MouseButton button)
{
    QWidget &window = *widget.window();
    if (QWindow *handle = window.windowHandle())
        QTest::mouseClick(handle, button, {}, widget.mapTo(&window, at));
}

bool activateAsTheWindowSystemDoes(QWidget &window)
{
    if (window.isMinimized())
        window.showNormal();
    if (QApplication::activeWindow() == &window)
        return true;
    window.activateWindow();
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, 2000);
}

bool clickWhereShown(QWidget &widget, QPoint at)
{
    if (!widget.isVisible() || !widget.visibleRegion().contains(at) || !activateAsTheWindowSystemDoes(*widget.window()))
        return false;
    clickAsTheMouseDoes(widget, at);
    QCoreApplication::processEvents();
    return true;
}
