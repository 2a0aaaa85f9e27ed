// The bounded reader: little-endian values, every read at the end of the input, lengths that do not fit,
// the sticky failure flag and the take-what-is-there mode.
#include "platform/io/binaryreader.h"

#include "support/qtprinters.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// fromHex skips characters that are not hex digits instead of failing, so a slip in a literal
// changes the bytes silently. Every two digits make one byte.
QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

// One read of a fixed number of bytes. Every result is widened to qint64 so that one loop can run
// them all, and a zero of whatever type still compares equal to 0.
struct FixedRead
{
    const char *name;
    qsizetype size;
    std::function<qint64(BinaryReader &)> read;
};

// The sizes must match what each read consumes, because the loop builds its input from them. Float
// and double are cut to whole numbers: the bytes 01 01 01 01 are a tiny float that becomes 0 even
// when the read succeeds, so the successful value itself is not compared.
const FixedRead kFixedReads[] = {
    { "UInt8", 1, [](BinaryReader &r) { return qint64(r.readUInt8()); } },
    { "Int8", 1, [](BinaryReader &r) { return qint64(r.readInt8()); } },
    { "Bool", 1, [](BinaryReader &r) { return qint64(r.readBool()); } },
    { "UInt16", 2, [](BinaryReader &r) { return qint64(r.readUInt16()); } },
    { "Int16", 2, [](BinaryReader &r) { return qint64(r.readInt16()); } },
    { "UInt32", 4, [](BinaryReader &r) { return qint64(r.readUInt32()); } },
    { "Int32", 4, [](BinaryReader &r) { return qint64(r.readInt32()); } },
    { "Float", 4, [](BinaryReader &r) { return qint64(r.readFloat()); } },
    { "UInt64", 8, [](BinaryReader &r) { return qint64(r.readUInt64()); } },
    { "Int64", 8, [](BinaryReader &r) { return r.readInt64(); } },
    { "Double", 8, [](BinaryReader &r) { return qint64(r.readDouble()); } },
};

} // namespace

TEST(BinaryReader, ReadsLittleEndianValues)
{
    // The pieces follow the order and width of the reads below: 1 + 2 + 4 + 4 + 8 + 8 + 1 = 28
    // bytes. The float 1.5 is 0x3FC00000, so it stands here as 00 00 c0 3f. Adding or reordering a
    // read means changing the literal in the same way.
    const QByteArray bytes = hex("ff"
                                 "feff"
                                 "04030201"
                                 "0000c03f"
                                 "0807060504030201"
                                 "000000000000f8bf"
                                 "02");
    BinaryReader reader(bytes);
    EXPECT_EQ(reader.readInt8(), -1);
    EXPECT_EQ(reader.readInt16(), -2);
    EXPECT_EQ(reader.readUInt32(), 0x01020304u);
    EXPECT_EQ(reader.readFloat(), 1.5f);
    EXPECT_EQ(reader.readUInt64(), 0x0102030405060708u);
    EXPECT_EQ(reader.readDouble(), -1.5);
    // The byte is 02, not 01: a value other than zero counts as true.
    EXPECT_TRUE(reader.readBool());
    EXPECT_TRUE(reader.ok());
    EXPECT_TRUE(reader.atEnd());
}

TEST(BinaryReader, EachValueFailsWhenOneByteIsMissing)
{
    for (const FixedRead &read : kFixedReads) {
        // Two extra bytes are skipped first, so each read starts at position 2 and a wrong reset
        // to 0 would show. For UInt32, full has 6 bytes: the first reader sees all 6, the second
        // sees 5 and has only 3 left for a 4-byte value. The views do not own their bytes, so full
        // has to outlive both readers.
        const QByteArray full(read.size + 2, '\x01');
        BinaryReader fits(QByteArrayView(full).first(read.size + 2));
        fits.skip(2);
        read.read(fits);
        EXPECT_TRUE(fits.ok()) << read.name;
        EXPECT_TRUE(fits.atEnd()) << read.name;

        BinaryReader shortOne(QByteArrayView(full).first(read.size + 1));
        shortOne.skip(2);
        EXPECT_EQ(read.read(shortOne), 0) << read.name;
        EXPECT_FALSE(shortOne.ok()) << read.name;
        // A read that fails consumes nothing: the position stays where the skip left it, not at
        // the end and not at 0.
        EXPECT_EQ(shortOne.position(), 2) << read.name;
    }
}

TEST(BinaryReader, FailureIsStickyAndLaterReadsGiveZero)
{
    const QByteArray bytes = hex("01000000"
                                 "05");
    BinaryReader reader(bytes);
    // Eight bytes are asked of five. The same five would satisfy the Int32 (value 1) and UInt8
    // reads that follow, so their zeros come from the flag and not from a lack of data.
    reader.readUInt64();
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(reader.readInt32(), 0);
    EXPECT_EQ(reader.readUInt8(), 0);
    EXPECT_EQ(reader.readBytes(1), QByteArray());
    // Running short is normally fine for this call, but an earlier failure blocks it like the
    // other reads.
    EXPECT_EQ(reader.readAvailableBytes(3), QByteArray());
    EXPECT_EQ(reader.readShortString(), QString());
    EXPECT_EQ(reader.position(), 0);
    EXPECT_FALSE(reader.ok());
}

// A prefixed read takes its length first and then fails on the content: "036162" announces 3 bytes
// with 2 left, so the reader stops at 1, and the int32 forms stop at 4. Wide counts are in
// two-byte units, so 2^62 of them would be 2^63 bytes, one more than a signed 64-bit size can
// hold. The check must therefore not multiply first and compare afterwards. In the same way
// 0x40000000 units are 2^31 bytes, too many for a signed 32-bit number.
TEST(BinaryReader, LengthsThatDoNotFitFailWithoutReading)
{
    // Where the reader stands after the failure: past a length prefix it has read, never further.
    const struct
    {
        const char *name;
        const char *bytes;
        std::function<void(BinaryReader &)> read;
        qsizetype positionAfter;
    } cases[] = {
        { "bytes past the end", "0102", [](BinaryReader &r) { r.readBytes(3); }, 0 },
        { "negative byte count", "0102", [](BinaryReader &r) { r.readBytes(-1); }, 0 },
        { "negative available count", "0102", [](BinaryReader &r) { r.readAvailableBytes(-1); }, 0 },
        { "ansi past the end", "6162", [](BinaryReader &r) { r.readAnsi(3); }, 0 },
        { "negative ansi count", "6162", [](BinaryReader &r) { r.readAnsi(-2); }, 0 },
        { "wide past the end", "610062", [](BinaryReader &r) { r.readWide(2); }, 0 },
        { "wide count that overflows as bytes", "6100", [](BinaryReader &r) { r.readWide(qsizetype(1) << 62); }, 0 },
        { "negative wide count", "6100", [](BinaryReader &r) { r.readWide(-1); }, 0 },
        { "short string past the end", "036162", [](BinaryReader &r) { r.readShortString(); }, 1 },
        { "int32 block past the end", "05000000616263", [](BinaryReader &r) { r.readInt32PrefixedBytes(); }, 4 },
        { "int32 block of 2 GB", "ffffff7f616263", [](BinaryReader &r) { r.readInt32PrefixedBytes(); }, 4 },
        { "negative int32 block", "feffffff616263", [](BinaryReader &r) { r.readInt32PrefixedBytes(); }, 4 },
        { "int32 wide past the end", "0300000061006200", [](BinaryReader &r) { r.readInt32PrefixedWide(); }, 4 },
        { "int32 wide of 2 GB", "0000004061006200", [](BinaryReader &r) { r.readInt32PrefixedWide(); }, 4 },
        { "negative int32 ansi", "ffffffff61", [](BinaryReader &r) { r.readInt32PrefixedAnsi(); }, 4 },
        { "skip past the end", "0102", [](BinaryReader &r) { r.skip(3); }, 0 },
        { "negative skip", "0102", [](BinaryReader &r) { r.skip(-1); }, 0 },
        { "seek past the end", "0102", [](BinaryReader &r) { r.seek(3); }, 0 },
        { "negative seek", "0102", [](BinaryReader &r) { r.seek(-1); }, 0 },
    };
    for (const auto &c : cases) {
        const QByteArray bytes = hex(c.bytes);
        BinaryReader reader(bytes);
        c.read(reader);
        EXPECT_FALSE(reader.ok()) << c.name;
        EXPECT_EQ(reader.position(), c.positionAfter) << c.name;
    }
}

TEST(BinaryReader, ReadsUpToTheEndExactly)
{
    // The short string and ansi prefixes count bytes, the wide one counts UTF-16 units: 3 there
    // means six bytes. Byte 80 is the euro sign in CP-1252.
    const QByteArray bytes = hex("02"
                                 "8061"
                                 "0300000061006200e900"
                                 "01000000"
                                 "80");
    BinaryReader reader(bytes);
    EXPECT_EQ(reader.readShortString(), QString::fromUtf8("€a"));
    EXPECT_EQ(reader.readInt32PrefixedWide(), QString::fromUtf8("abé"));
    EXPECT_EQ(reader.readInt32PrefixedAnsi(), QString::fromUtf8("€"));
    EXPECT_TRUE(reader.atEnd());
    // The end itself is a valid position: reading zero bytes there and seeking to the full size
    // both succeed, while one byte further would fail.
    EXPECT_EQ(reader.readBytes(0), QByteArray());
    EXPECT_TRUE(reader.seek(bytes.size()));
    EXPECT_TRUE(reader.ok());
}

TEST(BinaryReader, FixedTextFieldsEndAtTheFirstNulButUseTheirWholeSize)
{
    // The fields take 5 bytes, then 3 units or 6 bytes, then 1 byte. The "z" at offset 11 is found
    // only if the trimmed reads still move over their whole field, including the "cd" and "c"
    // behind the NUL.
    const QByteArray bytes = hex("6162006364"
                                 "610000006300"
                                 "7a");
    BinaryReader reader(bytes);
    EXPECT_EQ(reader.readAnsi(5, true), "ab");
    EXPECT_EQ(reader.readWide(3, true), "a");
    EXPECT_EQ(reader.readAnsi(1), "z");
    EXPECT_TRUE(reader.ok());

    // Without the second argument the NUL and what follows it stay in the text. The expected
    // string needs its explicit length of 5, or fromUtf8 would stop at the NUL.
    BinaryReader untrimmed(bytes);
    EXPECT_EQ(untrimmed.readAnsi(5), QString::fromUtf8("ab\0cd", 5));
}

TEST(BinaryReader, AvailableBytesTakeWhatIsThere)
{
    const QByteArray bytes = hex("010203");
    BinaryReader reader(bytes);
    EXPECT_EQ(reader.readAvailableBytes(2), hex("0102"));
    // Only one byte is left, so 100 is cut down to 1 and the flag stays good. At the end the same
    // call gives an empty array, still without a failure.
    EXPECT_EQ(reader.readAvailableBytes(100), hex("03"));
    EXPECT_EQ(reader.readAvailableBytes(100), QByteArray());
    EXPECT_EQ(reader.readAvailableBytes(0), QByteArray());
    EXPECT_TRUE(reader.ok());
}

TEST(BinaryReader, PeekingLeavesThePositionAndTheFlagAlone)
{
    const QByteArray bytes = hex("010203");
    BinaryReader reader(bytes);
    reader.skip(1);
    EXPECT_EQ(reader.peekView(2), QByteArrayView(hex("0203")));
    // One of three bytes is skipped, so two remain. Asking for three gives an empty view, not a
    // shorter one, and unlike a read it does not set the failure flag.
    EXPECT_TRUE(reader.peekView(3).isEmpty());
    EXPECT_TRUE(reader.peekView(-1).isEmpty());
    EXPECT_EQ(reader.position(), 1);
    EXPECT_TRUE(reader.ok());
}
