// The little-endian writer against bytes written out by hand.
#include "platform/io/binarywriter.h"

#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

} // namespace

TEST(BinaryWriter, WritesLittleEndianValues)
{
    BinaryWriter writer;
    writer.writeInt8(-1);
    writer.writeInt16(-2);
    writer.writeUInt32(0x01020304);
    writer.writeFloat(1.5f);
    writer.writeInt64(0x0102030405060708);
    writer.writeDouble(-1.5);
    writer.writeBool(true);
    writer.writeZeros(2);
    // Each value goes out lowest byte first, so 0x01020304 ends up as 04 03 02 01. The calls add
    // up to 1 + 2 + 4 + 4 + 8 + 8 + 1 + 2 = 30 bytes.
    EXPECT_EQ(writer.bytes(),
        hex("ff"
            "feff"
            "04030201"
            "0000c03f"
            "0807060504030201"
            "000000000000f8bf"
            "01"
            "0000"));
}

// Wide prefixes count UTF-16 units, so "ab" gets the length 2 before four bytes. Fixed fields are
// filled up with zeros, but a text that is too long is cut without a closing zero: "abcdef" in 3
// bytes is 61 62 63. A character without a CP-1252 byte becomes 3f, the question mark.
TEST(BinaryWriter, WritesTextsInTheirFieldShapes)
{
    const struct
    {
        const char *name;
        std::function<void(BinaryWriter &)> write;
        const char *expected;
    } cases[] = {
        { "short string", [](BinaryWriter &w) { w.writeShortString(QString::fromUtf8("€a")); }, "028061" },
        { "empty short string", [](BinaryWriter &w) { w.writeShortString(QString()); }, "00" },
        { "unmappable ansi", [](BinaryWriter &w) { w.writeAnsi(QString::fromUtf8("aĀb")); }, "613f62" },
        { "fixed ansi padded", [](BinaryWriter &w) { w.writeFixedAnsi("ab", 4); }, "61620000" },
        { "fixed ansi cut", [](BinaryWriter &w) { w.writeFixedAnsi("abcdef", 3); }, "616263" },
        { "fixed wide padded", [](BinaryWriter &w) { w.writeFixedWide(QString::fromUtf8("é"), 2); }, "e9000000" },
        { "fixed wide cut", [](BinaryWriter &w) { w.writeFixedWide("abc", 1); }, "6100" },
        { "int32 bytes", [](BinaryWriter &w) { w.writeInt32PrefixedBytes(hex("0102")); }, "020000000102" },
        { "int32 wide", [](BinaryWriter &w) { w.writeInt32PrefixedWide("ab"); }, "0200000061006200" },
        { "int32 ansi", [](BinaryWriter &w) { w.writeInt32PrefixedAnsi(QString::fromUtf8("€")); }, "0100000080" },
    };
    for (const auto &c : cases) {
        BinaryWriter writer;
        c.write(writer);
        EXPECT_EQ(writer.bytes(), hex(c.expected)) << c.name;
    }
}

TEST(BinaryWriter, ShortStringsStopAt255Bytes)
{
    BinaryWriter writer;
    // The length prefix is a single byte and can hold 255 at most, so 300 characters are cut to
    // 255 and the total is 1 + 255 = 256.
    writer.writeShortString(QString(300, u'x'));
    ASSERT_EQ(writer.size(), 256);
    EXPECT_EQ(quint8(writer.bytes()[0]), 255);
}

TEST(BinaryWriter, PatchesALengthWrittenBeforeItsContent)
{
    // The leading byte moves the length field to offset 1, so a patch that ignored its position
    // would be noticed.
    BinaryWriter writer(hex("aa"));
    writer.writeInt32(0);
    writer.writeBytes(hex("0102"));
    // Overwrites the four bytes at offsets 1 to 4 in place. The two content bytes behind them
    // stay, and nothing is appended.
    writer.patchInt32(1, 2);
    EXPECT_EQ(writer.bytes(), hex("aa020000000102"));
    // A position outside what was written changes nothing.
    writer.patchInt32(4, 7);
    // Seven bytes are written, with indexes 0 to 6. The patch at 4 needed bytes 4 to 7, so it was
    // dropped whole instead of being written in part. A negative position is ignored too.
    writer.patchInt32(-1, 7);
    EXPECT_EQ(writer.takeBytes(), hex("aa020000000102"));
}
