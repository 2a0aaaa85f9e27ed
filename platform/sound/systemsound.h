// SystemSound: the desktop's sound for a kind of message, played without waiting for it to end.
#pragma once

#include <QString>
#include <functional>

// The message sounds are named by their system aliases ("SystemExclamation", "SystemHand", "SystemAsterisk",
// "SystemQuestion"). They play through the desktop's sound theme where a player for it is installed, and as the
// display's bell where none is.
class SystemSound
{
public:
    // Where a played alias goes; tests listen in place of the desktop.
    using Output = std::function<void(const QString &alias)>;

    // Starts the alias's sound and returns at once; an alias of no message sound plays nothing.
    static void play(const QString &alias);
    // The sound-theme event of an alias ("dialog-warning" ...); empty for an alias of no message sound.
    static QString themeEventOf(const QString &alias);
    // An empty output brings back the desktop's.
    static void setOutput(Output output);
};
