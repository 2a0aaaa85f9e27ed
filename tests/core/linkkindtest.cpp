// The kind of a link target by the editor's and the reader's rules, and the address shapes behind it.
#include "core/links/linkkind.h"

#include <gtest/gtest.h>

TEST(LinkKindOf, FirstMatchingTestDecidesForTheEditor)
{
    const struct
    {
        const char *link;
        int kind;
    } cases[] = {
        { "http://example.com/", LinkKind::Http },
        { "MMS://media.example.com/a", LinkKind::Http },
        { "HTTPS://example.com/", LinkKind::Https },
        { "ftp://files.example.com", LinkKind::Ftp },
        { "file:///home/user/notes.txt", LinkKind::File },
        { "gopher://old.example.com", LinkKind::Gopher },
        { "mailto:someone", LinkKind::Mailto },
        { "MAILTO://someone@example.com", LinkKind::Mailto },
        { "news:comp.lang", LinkKind::News },
        { "telnet:host", LinkKind::Telnet },
        { "wais:host", LinkKind::Wais },
        { "Www.example.com", LinkKind::Www },
        { "ftp.example.com", LinkKind::FtpHost },
        { "dialer://555-0100", LinkKind::Dialer },
        { "Quillbox://ID.42#Maps", LinkKind::ItemId },
        { "C:\\Documents\\book.qbx", LinkKind::File },
        { "\\\\server|\\share", LinkKind::File },
        { "someone@example.com", LinkKind::Mailto },
        { "someone@example", LinkKind::None },
        { "notes\\chapter.txt", LinkKind::None },
        { "", LinkKind::None },
    };
    for (const auto &c : cases)
        EXPECT_EQ(LinkKindOf(QString::fromUtf8(c.link)), c.kind) << c.link;
}

TEST(LinkKindOf, ReaderLetsItemNamesPathsAndEmailShapesOverride)
{
    // The reader's table of cases is with the reader's links; these are where the two rule sets part.
    const struct
    {
        const char *link;
        int editor;
        int reader;
    } cases[] = {
        { "Quillbox://Go.Chapter One", LinkKind::None, LinkKind::ItemName },
        { "http://example.com/user@host.html", LinkKind::Http, LinkKind::Mailto },
        { "http://x/C:\\odd", LinkKind::Http, LinkKind::File },
        { "mms://media.example.com", LinkKind::Http, LinkKind::None },
        { "dialer://555", LinkKind::Dialer, LinkKind::None },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LinkKindOf(QString::fromUtf8(c.link)), c.editor) << c.link;
        EXPECT_EQ(LinkKindOf(QString::fromUtf8(c.link), LinkRules::Reader), c.reader) << c.link;
    }
}

TEST(LinkKindOf, OnlyAsciiLettersCountAsCapitals)
{
    // A dotless i upper-cases to "I" under Unicode rules; the link tests compare ASCII only.
    EXPECT_EQ(LinkKindOf(QString::fromUtf8("f\u0131le:///x")), LinkKind::None);
    EXPECT_EQ(AsciiUpper(QString::fromUtf8("a\u00e9z")), QString::fromUtf8("A\u00e9Z"));
}

TEST(AddressShapes, EmailShapeEmailAddressAndWebAddress)
{
    const struct
    {
        const char *text;
        bool shape;
        bool email;
        bool web;
    } cases[] = {
        { "a@b.org", true, true, false },
        { "first.last@example.com", true, true, false }, // a dot before the "@" is allowed
        { "a-@b.org", true, true, false },
        { "a_@b.org", true, false, false }, // the character before the "@" must be a letter, digit or "-"
        { "@b.org", false, false, false }, // the "@" must come after the first character
        { "a.b@org", false, false, false }, // the last "." must stand after the "@"
        { "a@b@c.d", true, true, false },
        { "mailto:a@b.org", true, true, true },
        { "www.example.com", false, false, true },
        { "QUILLBOX://id.1", false, false, true },
        { "example.com", false, false, false },
        { "", false, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(HasEmailShape(text), c.shape);
        EXPECT_EQ(IsEmailAddress(text), c.email);
        EXPECT_EQ(IsWebAddress(text), c.web);
    }
}
