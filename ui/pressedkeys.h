// TPressedKeys: the keys whose press a widget took, so that a key acts on its release only where it was pressed.
#pragma once

#include <QtGlobal>

#include <utility>
#include <vector>

class QKeyEvent;
class QObject;

// Some places act when a key is released (Enter on a drawing edits the shape's text, Enter on a board goes to the
// card's item). A dialog that Enter confirms closes on the key's press, and the release then reaches the widget the
// focus goes back to: that release must not act there. Neither does a key held down after the dialog closed, whose
// repeats the window system may hand over unmarked: a press that comes with the time stamp of the release before it
// is such a repeat.
class TPressedKeys
{
public:
    // Notes a press (not an automatic repeat) that reached the widget.
    void pressed(const QObject &widget, const QKeyEvent &key);
    // Whether the release acts: its press reached the same widget. The press is forgotten then.
    bool releaseActs(const QObject &widget, const QKeyEvent &key);
    // The widget lost the keyboard focus: keys pressed there are released elsewhere.
    void forget(const QObject &widget);

private:
    std::vector<std::pair<const QObject *, int>> m_pressed;
    // The key and time stamp of the last release seen, to tell a repeat from a new press.
    int m_lastReleasedKey = 0;
    quint64 m_lastReleaseTime = 0;
};
