// The reader's link routines.
#include "reader/readerlinks.h"

#include "core/messages/messageboxes.h"

#include <optional>

namespace {

const QString FileScheme = QStringLiteral("file:///");
// What is left of "file:///" in front of an absolute path here: the path's own first "/".
const QString RootFolder = QStringLiteral("/");
const QString NoProgramForAddress
    = QStringLiteral("No web browser or e-mail program is set up on this computer to open this address.");

bool startsWithAny(const QString &upper, std::initializer_list<const char *> prefixes)
{
    for (const char *prefix : prefixes) {
        if (upper.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

} // namespace

QString HyperlinkLaunchText(const QString &link)
{
    QString text = link.trimmed();
    text.replace(FileScheme, RootFolder, Qt::CaseInsensitive);
    if (IsWebAddress(text)) {
        // Only the two forms without a scheme get one; "mailto:", "news:" and the like keep theirs.
        if (startsWithAny(text.toUpper(), { "WWW.", "FTP." }))
            text.prepend(QLatin1String("http://"));
    } else if (HasEmailShape(text) && !text.toUpper().contains(QLatin1String("MAILTO:"))) {
        text.prepend(QLatin1String("mailto:"));
    }
    return text;
}

void LaunchHyperlink(const QString &link, const UrlOpener &open,
    const std::function<bool(const QString &)> &confirmLocal, const std::function<void(const QString &)> &report)
{
    const QString text = HyperlinkLaunchText(link);
    if (text.isEmpty())
        return;
    const LinkTarget kind = IsWebAddress(text) || HasEmailShape(text) ? LinkTarget::Address : LinkTarget::LocalPath;
    if (kind == LinkTarget::LocalPath && confirmLocal && !confirmLocal(text))
        return;
    const std::optional<QString> failure = OpenLinkTarget(text, kind, open);
    if (!failure)
        return;
    // An address has no file name extension to speak of: what is missing is the program for addresses.
    const QString message
        = text + QStringLiteral("\r\n") + (kind == LinkTarget::Address ? NoProgramForAddress : *failure);
    if (report)
        report(message);
    else
        ShowMessageBox(mkError, message);
}
