// Opening a link target on the desktop: the one step both programs hand their links to.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// Opens a URL with the program the desktop associates with it; false when none could be started.
using UrlOpener = std::function<bool(const QUrl &)>;

// What a link target is handed over as: an address (web, e-mail, telephone ...) as one URL, or a local file or
// folder.
enum class LinkTarget { Address, LocalPath };

// Opens the target through the opener (the desktop's when empty), always as one URL and never through a command
// line. A file that is a program, a script or a desktop launcher is never opened: a link cannot start a program.
// Nothing when it opened, else the reason to show after the target:
//   "The specified file was not found.", "The specified path was not found.", "The operating system denied access
//   to the specified file.", the refusal of a program, or "There is no application associated with the given
//   filename extension.".
std::optional<QString> OpenLinkTarget(const QString &target, LinkTarget kind, const UrlOpener &opener = {});

// True for a file that opening would run: an executable, a script, a shared library or a desktop launcher.
bool IsProgramFile(const QString &path);
