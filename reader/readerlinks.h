// The reader's link routines: what launching a link hands to the desktop, and the launching.
#pragma once

#include "core/links/linkkind.h"
#include "core/links/linkopening.h"

#include <QString>
#include <functional>

// What LaunchHyperlink hands to the system: the trimmed link with every "file:///" cut to the "/" that starts
// the absolute path (the rest unchanged: no escapes decoded), with "http://" put before a
// web address without a scheme ("www." and "ftp.") and "mailto:" before an e-mail address that has none.
QString HyperlinkLaunchText(const QString &link);

// Opens the link through the desktop's URL opener, the target always as one argument and never through a
// command line; a link that cannot be opened is reported (through report, else in the error box) with the reason.
// An empty link does nothing. A link to a local file or folder opens only when confirmLocal (if given) says yes to
// its path: a book is outside input.
void LaunchHyperlink(const QString &link, const UrlOpener &open = {},
    const std::function<bool(const QString &)> &confirmLocal = {},
    const std::function<void(const QString &)> &report = {});
