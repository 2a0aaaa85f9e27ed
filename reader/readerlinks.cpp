// The reader's link routines.
#include "reader/readerlinks.h"

#include "core/messages/messageboxes.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <array>
#include <utility>

namespace {

const QString FileScheme = QStringLiteral("file:///");
// What is left of "file:///" in front of an absolute path here: the path's own first "/".
const QString RootFolder = QStringLiteral("/");

const QString FileNotFound = QStringLiteral("The specified file was not found.");
const QString NoAssociation = QStringLiteral("There is no application associated with the given filename extension.");

bool startsWithAny(const QString &upper, std::initializer_list<const char *> prefixes)
{
    for (const char *prefix : prefixes) {
        if (upper.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

int kindByPrefix(const QString &upper)
{
    static const std::array<std::pair<const char *, int>, 12> prefixes { {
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
        { "QUILLBOX://ID.", LinkKind::ItemId },
    } };
    for (const auto &[prefix, kind] : prefixes) {
        if (upper.startsWith(QLatin1String(prefix)))
            return kind;
    }
    return LinkKind::None;
}

QUrl urlToOpen(const QString &text)
{
    if (IsWebAddress(text) || IsEmailAddress(text))
        return QUrl(text, QUrl::TolerantMode);
    return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
}

} // namespace

bool IsWebAddress(const QString &text)
{
    return startsWithAny(text.toUpper(),
        { "HTTP://", "FTP://", "FILE:///", "GOPHER://", "MAILTO://", "HTTPS://",
            "MAILTO:", "NEWS:", "TELNET:", "WAIS:", "WWW.", "QUILLBOX://", "FTP." });
}

bool IsEmailAddress(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    return at > 0 && text.lastIndexOf(QLatin1Char('.')) > at;
}

int LinkKindOf(const QString &text)
{
    const QString upper = text.toUpper();
    int kind = kindByPrefix(upper);
    if (upper.startsWith(QLatin1String("QUILLBOX://GO.")))
        kind = LinkKind::ItemName;
    if (upper.contains(QLatin1String(":\\")) || upper.contains(QLatin1String("|\\")))
        kind = LinkKind::File;
    if (IsEmailAddress(text))
        kind = LinkKind::Mailto;
    return kind;
}

QString HyperlinkLaunchText(const QString &link)
{
    QString text = link.trimmed();
    text.replace(FileScheme, RootFolder, Qt::CaseInsensitive);
    if (IsWebAddress(text)) {
        // Only the two forms without a scheme get one; "mailto:", "news:" and the like keep theirs.
        if (startsWithAny(text.toUpper(), { "WWW.", "FTP." }))
            text.prepend(QLatin1String("http://"));
    } else if (IsEmailAddress(text) && !text.toUpper().contains(QLatin1String("MAILTO:"))) {
        text.prepend(QLatin1String("mailto:"));
    }
    return text;
}

void LaunchHyperlink(const QString &link, const UrlOpener &open)
{
    const QString text = HyperlinkLaunchText(link);
    if (text.isEmpty())
        return;
    const UrlOpener opener = open ? open : UrlOpener(&QDesktopServices::openUrl);
    const QUrl url = urlToOpen(text);
    if (opener(url))
        return;
    const bool missingFile = url.isLocalFile() && !QFileInfo::exists(url.toLocalFile());
    ShowMessageBox(mkError, text + QLatin1Char('\n') + (missingFile ? FileNotFound : NoAssociation));
}
