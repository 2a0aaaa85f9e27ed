// SystemSound: the desktop's sound for a kind of message, played without waiting for it to end.
#include "platform/sound/systemsound.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <array>
#include <utility>

namespace {

// The freedesktop sound theme names the events of the four message kinds.
constexpr std::array<std::pair<const char *, const char *>, 4> ThemeEvents { {
    { "SystemExclamation", "dialog-warning" },
    { "SystemHand", "dialog-error" },
    { "SystemAsterisk", "dialog-information" },
    { "SystemQuestion", "dialog-question" },
} };

// The sound theme's player of the desktop; it finds the event's file in the user's chosen theme.
const QString ThemePlayer = QStringLiteral("canberra-gtk-play");

void playOnDesktop(const QString &alias)
{
    const QString player = QStandardPaths::findExecutable(ThemePlayer);
    if (player.isEmpty() || !QProcess::startDetached(player, { QStringLiteral("--id"), SystemSound::themeEventOf(alias) }))
        QApplication::beep();
}

SystemSound::Output &output()
{
    static SystemSound::Output current;
    return current;
}

} // namespace

QString SystemSound::themeEventOf(const QString &alias)
{
    for (const auto &[name, event] : ThemeEvents) {
        if (alias == QLatin1String(name))
            return QString::fromLatin1(event);
    }
    return {};
}

void SystemSound::play(const QString &alias)
{
    if (themeEventOf(alias).isEmpty())
        return;
    if (output())
        output()(alias);
    else
        playOnDesktop(alias);
}

void SystemSound::setOutput(Output listener)
{
    output() = std::move(listener);
}
