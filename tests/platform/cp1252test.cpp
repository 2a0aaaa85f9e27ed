// The CP-1252 code page: all 256 bytes both ways, characters it lacks, and telling UTF-8 from CP-1252.
#include "platform/io/cp1252.h"

#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

// The characters of bytes 0x80 to 0x9F; every other byte is the character of the same number. The five bytes
// the code page leaves out (0x81, 0x8D, 0x8F, 0x90, 0x9D) stay control characters.
const char16_t kFrom0x80[32] = {
    u'€',
    0x81,
    u'‚',
    u'ƒ',
    u'„',
    u'…',
    u'†',
    u'‡',
    u'ˆ',
    u'‰',
    u'Š',
    u'‹',
    u'Œ',
    0x8D,
    u'Ž',
    0x8F,
    0x90,
    u'‘',
    u'’',
    u'“',
    u'”',
    u'•',
    u'–',
    u'—',
    u'˜',
    u'™',
    u'š',
    u'›',
    u'œ',
    0x9D,
    u'ž',
    u'Ÿ',
};

char16_t expectedCharacter(int byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kFrom0x80[byte - 0x80] : char16_t(byte);
}

} // namespace

TEST(Cp1252, AllBytesDecodeAndEncodeBack)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int byte = 0; byte < 256; ++byte)
        all[byte] = char(byte);
    const QString text = Cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    for (int byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(text[byte].unicode(), expectedCharacter(byte)) << byte;
        EXPECT_EQ(Cp1252::toUnicode(uchar(byte)).unicode(), expectedCharacter(byte)) << byte;
        EXPECT_EQ(Cp1252::fromUnicode(QChar(expectedCharacter(byte))), byte) << byte;
    }
    EXPECT_EQ(Cp1252::encode(text), all);
    EXPECT_TRUE(Cp1252::canEncode(text));
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        { "aĀb", "a?b" },
        { "Ω €", "? \x80" },
        { "x😀y", "x?y" },
        { "“quote”", "\x93quote\x94" },
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Cp1252::encode(text), QByteArray(c.expected)) << c.text;
    }
    EXPECT_EQ(Cp1252::fromUnicode(QChar(0x0100)), -1);
    EXPECT_EQ(Cp1252::fromUnicode(QChar(0x20AD)), -1);
    EXPECT_FALSE(Cp1252::canEncode(QString::fromUtf8("Ω")));
    EXPECT_TRUE(Cp1252::canEncode(QString::fromUtf8("Ärger €")));
}

TEST(Cp1252, TextFromElsewhereIsUtf8WhenValidElseCp1252)
{
    const struct
    {
        QByteArray bytes;
        const char *expected;
    } cases[] = {
        { "plain ascii", "plain ascii" },
        { "\xc3\x84rger \xe2\x82\xac", "Ärger €" },
        { "\xef\xbb\xbfwith mark", "with mark" },
        { "\xc4rger", "Ärger" },
        { "\x93quoted\x94", "“quoted”" },
        { "cut \xc3", "cut Ã" },
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(Cp1252::decodeUtf8OrCp1252(c.bytes), QString::fromUtf8(c.expected)) << c.bytes.toHex().constData();
}
