// LinkKindOf and the address tests it rests on.
#include "core/links/linkkind.h"

#include <array>
#include <utility>

namespace {

// Classifies a link text by how it begins and by its shape alone; no file or host is looked up.
// Prefixes are compared with an AsciiUpper copy, so the tables must stay in capitals. LinkKindOf
// takes the first matching test for the editor, while readerKindOf runs all its tests and lets a
// later one overwrite an earlier one. IsWebAddress and IsEmailAddress are yes-or-no tests beside
// it, the former with a table of its own.
struct PrefixKind
{
    const char *prefix; // upper case
    int kind;
};

// In the order the editor tests them; the first that matches decides.
constexpr std::array<PrefixKind, 14> EditorPrefixes { {
    { "HTTP://", LinkKind::Http },
    { "HTTPS://", LinkKind::Https },
    { "FTP://", LinkKind::Ftp },
    { "FILE:///", LinkKind::File },
    { "GOPHER://", LinkKind::Gopher },
    { "MAILTO:", LinkKind::Mailto },
    { "NEWS:", LinkKind::News },
    { "TELNET:", LinkKind::Telnet },
    { "WAIS:", LinkKind::Wais },
    { "WWW.", LinkKind::Www },
    { "FTP.", LinkKind::FtpHost },
    { "MMS://", LinkKind::Http },
    { "DIALER://", LinkKind::Dialer },
    { "QUILLBOX://ID.", LinkKind::ItemId },
} };

// Only whether one of these matches counts, so their order is free, unlike that of EditorPrefixes.
constexpr std::array<const char *, 13> WebPrefixes { "HTTP://", "FTP://", "FILE:///", "GOPHER://", "MAILTO://",
    "HTTPS://", "MAILTO:", "NEWS:", "TELNET:", "WAIS:", "WWW.", "QUILLBOX://", "FTP." };

bool isReaderPrefix(const char *prefix)
{
    const QLatin1String name(prefix);
    return name != QLatin1String("MMS://") && name != QLatin1String("DIALER://");
}

int kindByPrefix(const QString &upper, LinkRules rules)
{
    for (const PrefixKind &entry : EditorPrefixes) {
        if (rules == LinkRules::Reader && !isReaderPrefix(entry.prefix))
            continue;
        if (upper.startsWith(QLatin1String(entry.prefix)))
            return entry.kind;
    }
    return LinkKind::None;
}

// Looks for the two characters anywhere in the text: "C:\a" and "C|\a" are paths, "C:/a" is not.
bool namesPath(const QString &text)
{
    return text.contains(QLatin1String(":\\")) || text.contains(QLatin1String("|\\"));
}

int readerKindOf(const QString &text, const QString &upper)
{
    int kind = kindByPrefix(upper, LinkRules::Reader);
    if (upper.startsWith(QLatin1String("QUILLBOX://GO.")))
        kind = LinkKind::ItemName;
    if (namesPath(text))
        kind = LinkKind::File;
    if (HasEmailShape(text))
        kind = LinkKind::Mailto;
    return kind;
}

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

} // namespace

QString AsciiUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        // One character always gives one character here, whereas QString::toUpper can lengthen a
        // text and follows Unicode beyond a to z.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return upper;
}

int LinkKindOf(const QString &text, LinkRules rules)
{
    const QString upper = AsciiUpper(text);
    if (rules == LinkRules::Reader)
        return readerKindOf(text, upper);
    if (const int kind = kindByPrefix(upper, rules); kind != LinkKind::None)
        return kind;
    if (namesPath(text))
        return LinkKind::File;
    return HasEmailShape(text) ? LinkKind::Mailto : LinkKind::None;
}

bool HasEmailShape(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    return at > 0 && text.lastIndexOf(QLatin1Char('.')) > at;
}

bool IsEmailAddress(const QString &text)
{
    if (!HasEmailShape(text))
        return false;
    // The index cannot fall below 0, as HasEmailShape has already required a character before the
    // "@".
    const QChar before = text.at(text.indexOf(QLatin1Char('@')) - 1);
    return isAsciiLetterOrDigit(before) || before == u'-';
}

bool IsWebAddress(const QString &text)
{
    const QString upper = AsciiUpper(text);
    for (const char *prefix : WebPrefixes) {
        if (upper.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}
