// UrlParts: a URL taken apart into scheme, user, password, host, port and path.
#include "core/utils/urlparts.h"

namespace {

// Sets the scheme and returns what follows it, or nothing when the URL is a path alone (then set as the path).
std::optional<QString> takeScheme(const QString &url, UrlParts &parts)
{
    const qsizetype separator = url.indexOf(QStringLiteral("://"));
    // Tested first, so the branches below see only URLs without "://".
    if (separator >= 0) {
        parts.scheme = url.left(separator);
        return url.mid(separator + 3);
    }
    if (url.startsWith(QLatin1Char('/'))) {
        parts.scheme = QStringLiteral("http");
        if (url.size() < 2 || url.at(1) != u'/') {
            parts.path = url;
            return std::nullopt;
        }
        return url.mid(1);
    }
    if (url.startsWith(QStringLiteral("http:"), Qt::CaseInsensitive)) {
        parts.scheme = QStringLiteral("http");
        if (url.size() < 7 || url.at(6) != u'/') {
            // Drops only "http:", so "http:/docs/a" has the path "/docs/a" and no host.
            parts.path = url.mid(5);
            return std::nullopt;
        }
        return url.mid(6);
    }
    if (url.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) {
        parts.scheme = QStringLiteral("mailto");
        // The address is then split like any authority: "mailto:user@host" gives user "user" and
        // host "host".
        return url.mid(url.indexOf(QLatin1Char(':')) + 1);
    }
    // Without a recognised scheme the scheme stays empty and the text is read as host and path.
    return url;
}

void splitAuthority(const QString &authority, UrlParts &parts)
{
    // The last "@" ends the user part, so a password may contain one. A colon is a port separator
    // only when it comes after that "@".
    const qsizetype colon = authority.lastIndexOf(QLatin1Char(':'));
    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    if (colon < 0 && at < 0) {
        parts.host = authority;
        return;
    }
    if (at < colon) {
        parts.port = authority.mid(colon + 1);
        // For "user:pw@host:80", at is 7 and colon is 12, so the host is the 4 characters from
        // index 8. Without an "@", at is -1 and the host starts at index 0.
        parts.host = authority.mid(at + 1, colon - at - 1);
        if (at < 0)
            return;
    } else {
        parts.host = authority.mid(at + 1);
    }
    const QString userPart = authority.left(at);
    // The first colon separates the password, which may therefore hold further colons.
    const qsizetype passwordColon = userPart.indexOf(QLatin1Char(':'));
    if (passwordColon >= 0) {
        parts.user = userPart.left(passwordColon);
        parts.password = userPart.mid(passwordColon + 1);
    } else {
        parts.user = userPart;
    }
}

} // namespace

UrlParts SplitUrl(const QString &url)
{
    UrlParts parts;
    if (url.isEmpty())
        return parts;
    const std::optional<QString> rest = takeScheme(url, parts);
    if (!rest)
        return parts;
    // The path is cut off before the authority is split, so a colon or "@" in the path is not
    // taken for a port or user. The path keeps its leading slash and whatever follows it, a query
    // included.
    const qsizetype slash = rest->indexOf(QLatin1Char('/'));
    if (slash >= 0)
        parts.path = rest->mid(slash);
    splitAuthority(slash >= 0 ? rest->left(slash) : *rest, parts);
    return parts;
}
