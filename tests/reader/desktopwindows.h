// Driving windows on a real X display from outside, as a user and the window manager do: the mouse through
// xdotool, the window manager's properties through xprop, where the X server has a window through xwininfo.
#pragma once

#include "platform/clock/fakeclock.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <initializer_list>

namespace DesktopWindows {

// Whether xdotool, xprop and xwininfo are there to run.
bool toolsPresent();
// Whether a window manager runs on the display (it names its check window on the root window).
bool windowManagerRuns();

// The height of the title bar the window manager draws over the window; 0 while it draws none.
int titleBarOf(const QWidget &window);
// Waits until the window manager has framed each window; false when one had no title bar within the time.
bool waitForTitleBars(std::initializer_list<const QWidget *> windows, int timeoutMs = 3000);

// Runs the event loop until the X server has each window where Qt has it and the windows have stood still a
// while (the window manager answers a move in its own time, sometimes with moves that were asked earlier);
// false when that did not come within the time allowed.
bool waitUntilPlaced(std::initializer_list<const QWidget *> windows, int timeoutMs = 5000);
// Lets the moves settle, the magnets' settle delay pass on the clock and the corrections settle in turn.
void settleMoves(FakeClock &clock, std::initializer_list<const QWidget *> windows);
// Moves the window's frame to the point and lets the move and its correction settle. The window manager may
// still place a window it has just mapped: a move it overrode is made again.
void moveSettled(FakeClock &clock, QWidget &window, QPoint frameTopLeft);

// The mouse pressed at a screen point, moved by delta in steps and let go, as a user drags.
void dragWithTheMouse(QPoint from, QPoint delta);
// The window dragged by its title bar by delta. A press the window manager missed (it moved nothing) is tried
// again; true once the window stands where it was let go.
bool dragByTitleBar(QWidget &window, QPoint delta);
// A click of the left button at a screen point.
void clickAt(QPoint point);

// The window's _NET_WM_STATE atoms, as the window manager keeps them.
QStringList netWmState(const QWidget &window);
QStringList netWmState(WId window);
// The window the window manager has made the active one; 0 when none.
WId activeWindow();
// The shown windows of exactly that title, of any program.
QList<WId> shownWindowsTitled(const QString &title);
// Waits until one window of exactly that title shows; 0 when none came within the time.
WId waitForWindowTitled(const QString &title, int timeoutMs = 20000);
// The window minimised as its title bar's button does it, through the window manager.
void minimize(WId window);
// Keys pressed on the keyboard, to whichever window has the focus: a key name as xdotool takes it ("Return",
// "ctrl+f"), or a text typed.
void pressKey(const QString &key);
void typeText(const QString &text);
// The managed windows from the bottom to the top, as the window manager stacks them.
QList<WId> stackingOrder();

// Sets a property of an X window through xprop: format as xprop's -f takes it ("32a", "32c").
void setProperty(WId window, const QString &name, const QString &format, const QString &value);

} // namespace DesktopWindows
