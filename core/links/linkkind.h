// LinkKindOf and the address tests it rests on: what kind of target a hyperlink text names.
#pragma once

#include <QString>

// The kinds LinkKindOf tells apart.
namespace LinkKind {
constexpr int None = 0;
constexpr int Http = 1; // also "mms://"
constexpr int Https = 2;
constexpr int Ftp = 3;
constexpr int File = 4; // the file scheme or a path with ":\" or "|\"
constexpr int Gopher = 5;
constexpr int Mailto = 8; // "mailto:" or the shape of an e-mail address
constexpr int News = 9;
constexpr int Telnet = 10;
constexpr int Wais = 11;
constexpr int Www = 12;
constexpr int FtpHost = 13;
constexpr int Dialer = 20; // "dialer://" and a telephone number
constexpr int ItemId = 100; // "quillbox://id." and an item id
constexpr int ItemName = 101; // "quillbox://go." and an item name (the reader only)
} // namespace LinkKind

// The editor and the reader classify links by different rules: the editor decides by the first test that
// matches; the reader lets an item-name link, a path and an e-mail shape override what the prefix said, and knows
// no "mms://" and no "dialer://".
enum class LinkRules { Editor, Reader };

int LinkKindOf(const QString &text, LinkRules rules = LinkRules::Editor);

// The text with a to z in capitals and every other character as it is, as the link tests compare.
QString AsciiUpper(const QString &text);

// True when the first "@" stands after the first character and the last "." stands after that "@".
bool HasEmailShape(const QString &text);
// HasEmailShape, and the character before the "@" is an ASCII letter, a digit or "-".
bool IsEmailAddress(const QString &text);
// True when the text begins, in any letter case, with a web scheme, "www.", "ftp." or "quillbox://".
bool IsWebAddress(const QString &text);
