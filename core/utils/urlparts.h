// UrlParts: a URL taken apart into scheme, user, password, host, port and path.
#pragma once

#include <QString>

struct UrlParts
{
    QString scheme;
    QString user;
    QString password;
    QString host;
    QString port;
    QString path;

    bool operator==(const UrlParts &) const = default;
};

// Parts that are absent stay empty. A URL without "://" that starts with "/" or "http:" counts as http, one that
// starts with "mailto:" as mailto.
UrlParts SplitUrl(const QString &url);
