// ShowHelpTopic: opens a page of the program's help.
#pragma once

#include <QString>
#include <QUrl>

class ProgramFolder;

// The help is a folder of HTML pages in the program folder, "Help/QuillboxPro/"; a topic names a page below it
// ("Password Protection.html", "/Application Dialog Messages/Close without saving.htm", also written with the help
// file's "::/" or "::" in front: "::/Application Dialog Messages/Close without saving.htm"); a topic without an
// extension is the ".html" page of that name when there is no file of the bare name. An empty topic is
// "Welcome.html". The page is handed to the desktop as one URL, never through a shell. Always true: a missing
// page is reported on standard error.
bool ShowHelpTopic(const QString &topic);

// The page's URL, or an empty URL when the help has no such page (or the topic leads out of the help folder).
QUrl HelpTopicUrl(const QString &topic, const ProgramFolder &programFolder);

namespace HelpTopics {
inline const QString HelpFolder = QStringLiteral("Help/QuillboxPro");
inline const QString Welcome = QStringLiteral("Welcome.html");
inline const QString InsideHelpFile = QStringLiteral("::/");
} // namespace HelpTopics
