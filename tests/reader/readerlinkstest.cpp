// Link recognition and what launching a link hands to the desktop.
#include "reader/readerlinks.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The table fixes both the prefixes, matched without regard to case, and what overrides them. A
// drive path inside an http address still makes it a file, whereas a backslash alone, as in
// "notes\chapter.txt", does not. No file has to exist for a link to be recognised.
TEST(ReaderLinks, LinkKindOfByPrefixAndItsOverrides)
{
    const struct
    {
        const char *link;
        int kind;
    } cases[] = {
        { "http://example.com/", LinkKind::Http },
        { "HTTPS://example.com/", LinkKind::Https },
        { "ftp://files.example.com", LinkKind::Ftp },
        { "file:///home/user/notes.txt", LinkKind::File },
        { "gopher://old.example.com", LinkKind::Gopher },
        { "mailto:someone", LinkKind::Mailto },
        { "news:comp.lang", LinkKind::News },
        { "telnet:host", LinkKind::Telnet },
        { "wais:host", LinkKind::Wais },
        { "www.example.com", LinkKind::Www },
        { "ftp.example.com", LinkKind::FtpHost },
        { "quillbox://id.42", LinkKind::ItemId },
        { "Quillbox://Go.Chapter One", LinkKind::ItemName },
        { "QUILLBOX://GO.name", LinkKind::ItemName },
        { "http://example.com/user@host.html", LinkKind::Mailto }, // an "@" before the last "." wins
        { "someone@example.com", LinkKind::Mailto },
        { "C:\\Documents\\book.qbe", LinkKind::File },
        { "http://x/C:\\odd", LinkKind::File },
        { "\\\\server|\\share", LinkKind::File },
        { "notes\\chapter.txt", LinkKind::None },
        { "chapter.txt", LinkKind::None },
        { "", LinkKind::None },
    };
    for (const auto &c : cases)
        EXPECT_EQ(LinkKindOf(QString::fromUtf8(c.link), LinkRules::Reader), c.kind) << c.link;
}

TEST(ReaderLinks, AddressRecognition)
{
    const struct
    {
        const char *text;
        bool web;
        bool email;
    } cases[] = {
        { "www.example.com", true, false },
        { "Mailto:a@b.org", true, true },
        { "quillbox://id.1", true, false },
        { "a@b.org", false, true },
        { "@b.org", false, false }, // the "@" must come after the first character
        { "a.b@org", false, false }, // the last "." must stand after the "@"
        { "example.com", false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsWebAddress(QString::fromUtf8(c.text)), c.web);
        EXPECT_EQ(HasEmailShape(QString::fromUtf8(c.text)), c.email);
    }
}

TEST(ReaderLinks, WhatLaunchingHandsToTheDesktop)
{
    const struct
    {
        const char *link;
        const char *launched;
    } cases[] = {
        { "  www.example.com  ", "http://www.example.com" },
        { "ftp.example.com", "http://ftp.example.com" },
        { "https://example.com/a b", "https://example.com/a b" },
        { "mailto:someone@example.com", "mailto:someone@example.com" },
        { "news:comp.lang.c", "news:comp.lang.c" },
        { "someone@example.com", "mailto:someone@example.com" },
        { "FILE:///home/user/My%20Notes/a.txt", "/home/user/My%20Notes/a.txt" }, // the rest is left unchanged
        { "/home/user/a.txt", "/home/user/a.txt" },
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(HyperlinkLaunchText(QString::fromUtf8(c.link)), QString::fromUtf8(c.launched)) << c.link;
}

// Uses a recording opener, so that the test sees the finished address and nothing is started.
TEST(ReaderLinks, LaunchingHandsTheLinkOverAsOneUrl)
{
    std::vector<QUrl> opened;
    const UrlOpener record = [&](const QUrl &url) {
        opened.push_back(url);
        return true;
    };
    QTemporaryDir folder;
    // Spaces and a semicolon would split this name if it ever passed through a command line; it
    // must arrive as a single address.
    const QString oddName = folder.filePath(QStringLiteral("a file; rm -rf ~"));
    QFile file(oddName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("notes");
    file.close();
    LaunchHyperlink(QStringLiteral("www.example.com/a;b&c"), record);
    LaunchHyperlink(oddName, record);
    // A link of nothing but spaces must not reach the opener, so three launches leave two
    // addresses.
    LaunchHyperlink(QStringLiteral("   "), record);
    // An assertion rather than an expectation, because the lines below index into the list.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("http://www.example.com/a;b&c"));
    EXPECT_TRUE(opened[1].isLocalFile());
    EXPECT_EQ(opened[1].toLocalFile(), oddName);
}
