// TPressedKeys: pairing the key releases of a widget with the presses it took.
#include "ui/pressedkeys.h"

#include <QKeyEvent>

#include <algorithm>

// Keeps widget and key pairs from press to release, so that a release acts only where its press
// was noted. releaseActs also records the last release, which pressed compares with the next press
// to spot unmarked repeats: a release and a press of one key both stamped 500 are a repeat.
void TPressedKeys::pressed(const QObject &widget, const QKeyEvent &key)
{
    const bool repeat = key.isAutoRepeat()
        || (key.timestamp() != 0 && key.key() == m_lastReleasedKey && key.timestamp() == m_lastReleaseTime);
    if (repeat)
        return;
    const std::pair<const QObject *, int> press { &widget, key.key() };
    if (std::find(m_pressed.begin(), m_pressed.end(), press) == m_pressed.end())
        m_pressed.push_back(press);
}

bool TPressedKeys::releaseActs(const QObject &widget, const QKeyEvent &key)
{
    m_lastReleasedKey = key.key();
    m_lastReleaseTime = key.timestamp();
    const auto found
        = std::find(m_pressed.begin(), m_pressed.end(), std::pair<const QObject *, int> { &widget, key.key() });
    if (found == m_pressed.end())
        return false;
    // A repeat's release keeps the pair, so the final release still finds it.
    if (!key.isAutoRepeat())
        m_pressed.erase(found);
    return true;
}

void TPressedKeys::forget(const QObject &widget)
{
    std::erase_if(m_pressed, [&widget](const auto &press) { return press.first == &widget; });
}
