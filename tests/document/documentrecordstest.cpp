// The records a document keeps beside its outline: publication settings, bookmarks and the outline font.
#include "document/bookmarkrecord.h"
#include "document/outlinefontrecord.h"
#include "document/publicationsettings.h"
#include "platform/io/binaryreader.h"
#include "platform/io/binarywriter.h"

#include <gtest/gtest.h>

// The options are four bytes apart from 956 to 984, and 980 is the one left out. Comparing all
// 1056 bytes also proves that nothing else is set.
TEST(PublicationSettings, NewDocumentSwitchesOnTheReaderOptionsButBookmarkEditing)
{
    const QByteArray bytes = TPublicationSettings::newDocumentSettings().bytes();
    ASSERT_EQ(bytes.size(), 1056);
    QByteArray expected(1056, '\0');
    for (int offset : { 956, 960, 964, 968, 972, 976, 984 })
        expected[offset] = 1;
    EXPECT_EQ(bytes, expected);
}

TEST(PublicationSettings, FieldsLieAtTheirOffsetsAndShortStringsKeepTheBytesBehind)
{
    TPublicationSettings settings;
    settings.setTitle(QStringLiteral("Long title"));
    // Setting a shorter title overwrites only the length and the first five characters of "Long
    // title", so "title" remains behind it and the raw bytes read "Shorttitle". Clearing the rest
    // would change the saved bytes.
    settings.setTitle(QStringLiteral("Short"));
    settings.setClickAction(3);
    settings.setFadeIn(1);
    // 300 is 0x012C, stored low byte first as 2C 01 00 00; a value above 255 is needed to show the
    // byte order.
    settings.setReserved2(300);
    settings.setEmailAddress(QStringLiteral("me@example.org"));
    const QByteArray bytes = settings.bytes();
    EXPECT_EQ(bytes.mid(12, 11), QByteArray("\x05Shorttitle"));
    EXPECT_EQ(bytes.mid(440, 4), QByteArray("\x03\x00\x00\x00", 4));
    EXPECT_EQ(bytes.mid(1024, 4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(bytes.mid(8, 4), QByteArray("\x2C\x01\x00\x00", 4));
    EXPECT_EQ(bytes.mid(700, 15), QByteArray("\x0Eme@example.org"));
    EXPECT_EQ(settings.Title(), QStringLiteral("Short"));
    EXPECT_EQ(TPublicationSettings::fromBytes(bytes).EmailAddress(), QStringLiteral("me@example.org"));
    // Bytes of the wrong length yield default settings instead of a partly filled record.
    EXPECT_EQ(TPublicationSettings::fromBytes("too short"), TPublicationSettings());
}

// Values[2] lies at 104 and Values[5] at 116, so the array starts at 96 with four bytes per entry.
// Byte 0 is 1 although the test sets no field for it: a default bookmark already writes it.
TEST(BookmarkRecord, WritesTheHandWrittenBytes)
{
    TBookmarkRecord bookmark;
    bookmark.ItemId = 0x0102;
    bookmark.Caption = QStringLiteral("Hi");
    bookmark.Values[2] = 2;
    bookmark.Values[5] = 40;
    BinaryWriter writer;
    bookmark.write(writer);
    QByteArray expected(144, '\0');
    expected[0] = 1;
    expected[8] = 0x02;
    expected[9] = 0x01;
    expected.replace(12, 3, "\x02Hi");
    expected[104] = 2;
    expected[116] = 40;
    EXPECT_EQ(writer.bytes(), expected);

    BinaryReader reader(expected);
    TBookmarkRecord read;
    ASSERT_TRUE(TBookmarkRecord::read(reader, read));
    EXPECT_EQ(read, bookmark);
}

TEST(OutlineFontRecord, WritesTheHandWrittenBytes)
{
    TOutlineFontRecord font;
    font.Name = QStringLiteral("Arial");
    font.FontSize = 9;
    font.FontColor = 0x00112233;
    font.BackColor = 0x80000005;
    font.Italic = 1;
    BinaryWriter writer;
    font.write(writer);
    QByteArray expected(148, '\0');
    // The literal is split because "A" is a hex digit and would otherwise be read as part of the
    // escape \x05.
    expected.replace(0, 6,
        "\x05"
        "Arial");
    // Size and both colours follow each other, low byte first: 9, then 0x00112233 as 33 22 11 00,
    // then 0x80000005 as 05 00 00 80.
    expected.replace(132, 12, QByteArray("\x09\x00\x00\x00\x33\x22\x11\x00\x05\x00\x00\x80", 12));
    expected[145] = 1;
    EXPECT_EQ(writer.bytes(), expected);
}
