// The keys a sweep presses.
#include "support/sweep/sweepkeys.h"

#include <QAction>
#include <QKeySequence>

// Turns a combination into readable text and builds the lists of keys to press, from a fixed set
// or from the shortcuts of commands. Lists from several sources are meant to pass through
// joinedKeys(), which keysOfCommands() also uses on its own result.
QString SweepKey::name() const
{
    return QKeySequence(combination).toString(QKeySequence::NativeText);
}

QList<SweepKey> standardEditingKeys()
{
    QList<SweepKey> keys;
    for (const Qt::Key letter : { Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_Z, Qt::Key_Y, Qt::Key_A })
        keys.append(SweepKey { Qt::ControlModifier | letter });
    for (const Qt::Key plain : { Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Insert, Qt::Key_F2, Qt::Key_Return,
             Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space })
        keys.append(SweepKey { QKeyCombination(plain) });
    keys.append(SweepKey { Qt::ShiftModifier | Qt::Key_Tab });
    keys.append(SweepKey { Qt::ControlModifier | Qt::Key_Tab });
    // Each arrow comes plain and with Ctrl, Alt and Shift, 16 entries in all.
    for (const Qt::Key arrow : { Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down })
        for (const Qt::KeyboardModifiers with : { Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier),
                 Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::ShiftModifier) })
            keys.append(SweepKey { QKeyCombination(with, arrow) });
    return keys;
}

QList<SweepKey> keysOfCommands(const QList<QAction *> &commands)
{
    QList<SweepKey> keys;
    for (const QAction *command : commands)
        for (const QKeySequence &shortcut : command->shortcuts())
            if (!shortcut.isEmpty())
                keys.append(SweepKey { shortcut[0] });
    return joinedKeys({ keys });
}

QList<SweepKey> joinedKeys(const QList<QList<SweepKey>> &lists)
{
    QList<SweepKey> joined;
    for (const QList<SweepKey> &keys : lists)
        for (const SweepKey &key : keys)
            if (!joined.contains(key))
                joined.append(key);
    return joined;
}
