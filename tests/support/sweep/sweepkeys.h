// The keys a sweep presses.
#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>

class QAction;

struct SweepKey
{
    QKeyCombination combination;

    // As a menu shows it: "Ctrl+Shift+K", "Del".
    QString name() const;
    bool operator==(const SweepKey &other) const { return combination == other.combination; }
};

// The keys every place takes: the clipboard and undo keys, Del, BackSpace, Ins, F2, Enter, Esc, Tab, the page keys
// and the arrows alone and with Ctrl, Alt and Shift.
QList<SweepKey> standardEditingKeys();

// The first key of each shortcut the commands carry, each key once, in the commands' order.
QList<SweepKey> keysOfCommands(const QList<QAction *> &commands);

// The lists joined, each key once, in the order given.
QList<SweepKey> joinedKeys(const QList<QList<SweepKey>> &lists);
