// Keys, clicks and activation given to a window the way the window system gives them: through Qt's window system
// interface, so that shortcuts, focus on click and the event loop between the steps work as on a desktop.
#pragma once

#include "support/sweep/sweepkeys.h"

#include <QPoint>

class QWidget;
class QWindow;

// Presses and releases the key on the window: the modifiers first, the window's shortcuts offered the key before
// its focused widget takes it; the event loop runs after each step, so a dialog the key opens runs its own loop
// inside this call.
void pressAsTheKeyboardDoes(QWindow &window, const SweepKey &key);

// A click of the button at the point of the widget, given to the window that holds it.
void clickAsTheMouseDoes(QWidget &widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);

// A click on the widget where it shows, its window made active first; false when that point is hidden.
bool clickWhereShown(QWidget &widget, QPoint at);

// The window made active (restored first when a key minimised it), as the window system makes it once a dialog or
// menu over it has closed; false when it does not become active.
bool activateAsTheWindowSystemDoes(QWidget &window);
