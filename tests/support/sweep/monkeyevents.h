// A seeded run of random but plausible input for a window: keys of its commands, editing keys, typed letters and
// menu letters with Alt, and clicks of the mouse (left, right, double) at points inside the window or on one of its
// controls. The same seed gives the same choices on the same window, so a run can be replayed.
#pragma once

#include "support/sweep/sweepkeys.h"

#include <QList>
#include <QString>
#include <random>

class QWidget;

class MonkeyEvents
{
public:
    MonkeyEvents(quint32 seed, QList<SweepKey> keys);

    // Picks the next event for the window and gives it through the window system's path; tells what it did
    // ("Ctrl+C", "right click at 120,40 on TOutlineTreeView").
    QString giveNext(QWidget &window);

private:
    QString pressKey(QWidget &window);
    QString click(QWidget &window);
    int below(int bound); // 0 .. bound - 1

    std::mt19937 m_random;
    QList<SweepKey> m_keys;
};

// The keys Alt and the underlined letter of each title of the window's menu bar open the menus with.
QList<SweepKey> menuLetterKeys(QWidget &window);
// The letters a-z and the space, as typed.
QList<SweepKey> typedLetterKeys();
