// The reader's link routines: recognising web and e-mail addresses, the kind of a link, launching a link.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// The kinds LinkKindOf tells apart.
namespace LinkKind {
constexpr int None = 0;
constexpr int Http = 1;
constexpr int Https = 2;
constexpr int Ftp = 3;
constexpr int File = 4;
constexpr int Gopher = 5;
constexpr int Mailto = 8;
constexpr int News = 9;
constexpr int Telnet = 10;
constexpr int Wais = 11;
constexpr int Www = 12;
constexpr int FtpHost = 13;
constexpr int ItemId = 100; // "quillbox://id." and an item id
constexpr int ItemName = 101; // "quillbox://go." and an item name
} // namespace LinkKind

// True when the text begins, in any letter case, with a web scheme, "www.", "ftp." or "quillbox://".
bool IsWebAddress(const QString &text);
// True when the text has an "@" after its first character and its last "." stands after that "@".
bool IsEmailAddress(const QString &text);
// The kind of a link target: by its prefix, then overridden by an item-name link, a Windows path (":\" or
// "|\") and an e-mail address, in that order.
int LinkKindOf(const QString &text);

// What LaunchHyperlink hands to the system: the trimmed link with every "file:///" cut to the "/" that starts
// the absolute path (the rest unchanged: no escapes decoded), with "http://" put before a
// web address without a scheme ("www." and "ftp.") and "mailto:" before an e-mail address that has none.
QString HyperlinkLaunchText(const QString &link);

// Opens a URL with the program the desktop associates with it; false when none could be started.
using UrlOpener = std::function<bool(const QUrl &)>;
// Opens the link through the desktop's URL opener, the target always as one argument and never through a
// command line; a link that cannot be opened is reported in the error box with the reason. An empty link does
// nothing.
void LaunchHyperlink(const QString &link, const UrlOpener &open = {});
