// File URLs of links: the path a link names, and the link that gives a chosen path back exactly.
#include "core/links/fileurl.h"

#include <gtest/gtest.h>

TEST(FileUrlToPath, SchemeEscapesAndDriveForms)
{
    const struct
    {
        const char *text;
        const char *path;
    } cases[] = {
        { "file:///home/user/My%20Notes/a.txt", "/home/user/My Notes/a.txt" },
        { "FILE:///home/a", "/home/a" }, // the scheme in any letter case
        { "File:///C|/My%20Docs/a.txt", "C:\\My Docs\\a.txt" }, // a drive path written on Windows
        { "file:///c:/x/y.doc", "c:\\x\\y.doc" },
        { "file:///home/caf%C3%A9", "/home/caf\u00e9" }, // escapes are UTF-8
        { "file:///home/caf%E9", "/home/caf\u00e9" }, // or the Windows code page when they are no UTF-8
        { "file:///home/100%/a%2", "/home/100%/a%2" }, // a "%" without two hex digits stays
        { "file:///home/%zz", "/home/%zz" },
        { "file:///home/a%7Cb", "/home/a|b" }, // an escaped bar is no drive
        { "file:////server/share", "//server/share" },
        { "/home/a%20b", "/home/a%20b" }, // no file URL: unchanged
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileUrlToPath(QString::fromUtf8(c.text)), QString::fromUtf8(c.path)) << c.text;
}

TEST(FileUrlToPath, ChosenPathsComeBackExactly)
{
    const char *paths[] = { "/home/user/a b.txt", "/tmp/100%.txt", "/C:/odd|name", "/home/\u00fc/\u20ac #?&.txt",
        "//server/share", "/a%20b" };
    for (const char *path : paths) {
        const QString url = PathToFileUrl(QString::fromUtf8(path));
        EXPECT_TRUE(url.startsWith(QStringLiteral("file:///"))) << path;
        EXPECT_EQ(FileUrlToPath(url), QString::fromUtf8(path)) << url.toStdString();
    }
}
