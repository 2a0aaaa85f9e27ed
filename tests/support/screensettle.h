// Letting shown windows settle before a test looks at them, and saving the whole screen under test-output.
#pragma once

#include "support/testoutput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>

// Runs the event loop for the given time, so queued layouts, paints and timers take place.
inline void settleEvents(int milliseconds = 300)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The whole screen, once it has settled, as a picture for review (pop-up menus and tool tips included).
inline void grabScreen(const char *picture)
{
    settleEvents();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(testOutputPath(QString::fromLatin1(picture))));
}
