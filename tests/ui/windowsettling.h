// Letting a window's moves settle under a fake clock, so that its magnet corrects the position.
#pragma once

#include "platform/clock/fakeclock.h"
#include "ui/windowmagnet.h"

#include <QApplication>

// Delivers the window system's move events, lets the magnet's settle delay pass, then delivers what the
// correction caused.
inline void settle(FakeClock &clock)
{
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    clock.tick(WindowMagnet::SettleDelay);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
}
