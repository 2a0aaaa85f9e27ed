// Recognising addresses in running text: domains, prefixes, word ends and the split of a text into addresses.
#include "dialogs/html/urlrecognition.h"

#include <gtest/gtest.h>

TEST(UrlRecognition, KnownTopLevelDomainsAreCheckedOnlyForWebFtpAndMailAddresses)
{
    const struct
    {
        const char *text;
        bool known;
    } cases[] = {
        { "http://example.com/a", true },
        { "HTTPS://Example.Org", true },
        { "www.example.co.uk", true },
        { "ftp.example.de:2121/pub", true },
        { "mailto:joe@example.net", true },
        { "http://example.sex", true },
        { "http://example.biz", false },
        { "www.example.eu", false },
        { "ftp://example.name", false },
        { "mailto:joe@localhost", false },
        { "http://localhost", false }, // no dot: no domain
        { "gopher://anything", true }, // other kinds pass without a test
        { "news:comp.lang.c", true },
        { "plain words", true },
    };
    for (const auto &c : cases)
        EXPECT_EQ(HasKnownTopLevelDomain(QString::fromLatin1(c.text)), c.known) << c.text;
}

TEST(UrlRecognition, UrlPrefixWithAndWithoutTheDomainCheck)
{
    const struct
    {
        const char *text;
        bool loose;
        bool strict;
    } cases[] = {
        { "http://example.com", true, true }, { "HTTP://EXAMPLE.COM", true, true },
        { "http://example.biz", true, false }, { "www.example.zz", true, false },
        { "http://", false, false }, // nothing after the prefix
        { "www.", false, false }, { "file://x", true, true }, { "quillbox://id.12", true, true },
        { "dialer://555", true, true }, { "mms://media.example.com", true, true }, { "news:comp.lang", true, true },
        { "mailto:joe@example.eu", true, false }, { "example.com", false, false },
        { "joe@example.com", false, false }, // an e-mail shape is not a prefix
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HasUrlPrefix(QString::fromLatin1(c.text), false), c.loose);
        EXPECT_EQ(HasUrlPrefix(QString::fromLatin1(c.text), true), c.strict);
    }
}

TEST(UrlRecognition, FindUrlEndInBothTextForms)
{
    const struct
    {
        const char *text;
        int length; // -1: the whole text
        int singleByte;
        int wide;
    } cases[] = {
        { "see http://x.com", -1, 4, 4 }, // the word before a scheme ends one before it
        { "http://x.com and", -1, 13, 13 }, // from a scheme to the next word end
        { "http://x.com", -1, 0, 0 }, // the rest is one word
        { " word", -1, 1, 1 },
        { "word", -1, 0, 0 },
        { "(www.a.com)", -1, 1, 1 },
        { "SEEHTTP://X.COM", -1, 3, 0 }, // capitals are found by the single-byte form only
        { "name,bob@x.com", -1, 5, 0 }, // the single-byte form splits at the e-mail start before the "@"
        { "say:bob@x.com", -1, 4, 0 },
        { ",bob@x.com", -1, 0, 0 }, // the first character is never an e-mail start
        { "ab http://x.com", 2, 0, 0 }, // nothing of interest within the first two characters
        { "ab http://x.com", 3, 3, 3 },
        { "abhttp://x.com", 6, 0, 0 }, // the scheme word does not fit into six characters
        { "abhttp://x.com", 7, 2, 2 },
        { "", -1, 0, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QByteArray bytes(c.text);
        const QString text = QString::fromLatin1(c.text);
        const int length = c.length < 0 ? int(bytes.size()) : c.length;
        EXPECT_EQ(FindUrlEnd(QByteArrayView(bytes), length), c.singleByte);
        EXPECT_EQ(FindUrlEnd(QStringView(text), length), c.wide);
    }
}

TEST(UrlRecognition, AddressesFoundInText)
{
    using Parts = std::vector<UrlPart>;
    const struct
    {
        const char *text;
        bool unicode;
        bool checkDomain;
        Parts parts;
    } cases[] = {
        { "Visit www.example.com.", true, true, { { 6, 15 } } }, // the trailing full stop stays out
        { "(see http://example.org/a)", true, true, { { 5, 20 } } },
        { "mail bob@example.com, thanks", true, true, { { 5, 15 } } },
        { "www.a.com www.b.org", true, true, { { 0, 9 }, { 10, 9 } } },
        { "seehttp://example.com", true, true, { { 3, 18 } } }, // glued to the word before it
        { "www.example.zz", true, true, {} }, // unknown domain
        { "www.example.zz", true, false, { { 0, 14 } } },
        { "go to quillbox://id.42#Maps now", true, true, { { 6, 21 } } },
        { "quillbox://id42", true, true, {} }, // an address needs a dot
        { "dialer://555-0100", true, true, {} },
        { "www.", true, false, {} },
        { "a@b", true, true, {} },
        { "https://example.com:", true, true, { { 0, 19 } } },
        { "www.example.com..", true, true, {} }, // one trailing character is cut, the host then ends in "."
        { "name,bob@example.com", true, true, { { 0, 20 } } }, // UTF-16 text has no e-mail split
        { "name,bob@example.com", false, true, { { 4, 16 } } }, // the e-mail start itself goes with the address
        { "SEEHTTP://EXAMPLE.COM", false, true, { { 3, 18 } } },
        // After the last scheme word in lower case, words are still addresses in any case or by their "@".
        { "www.a.com then WWW.B.COM", true, true, { { 0, 9 }, { 15, 9 } } },
        { "Http://example.org", true, true, { { 0, 18 } } },
        { "http://a.org, write to Bob@Example.com", true, true, { { 0, 12 }, { 23, 15 } } },
        { "", true, true, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FindUrlsInText(QString::fromLatin1(c.text), c.unicode, c.checkDomain), c.parts);
    }
}
