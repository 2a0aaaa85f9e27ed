// The binary component stream: every value type, the writer's choice of types, 80-bit floats, damaged streams.
#include "streamingtrees.h"

#include "platform/io/binaryreader.h"
#include "platform/io/binarywriter.h"
#include "platform/streaming/componentstream.h"
#include "platform/streaming/propertyreader.h"
#include "support/streamfixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
using StreamFixtures::bytes;

// Writes a bare value with no signature, name or end bytes around it, so the expected bytes in the
// tables below begin at the type byte.
QByteArray valueBytes(const StreamValue &value)
{
    BinaryWriter writer;
    ComponentStream::writeValue(writer, value);
    return writer.takeBytes();
}

// What a walk hands over, decoded: each component's names and properties in the order they came (children are
// not nested: the full read's tree is flattened the same way to compare).
class RecordingVisitor : public ComponentVisitor
{
public:
    // Decodes through PropertyReader, so the comparison also covers names and values taken from
    // views. Prefix flags, child position and children stay empty in the record; flatten leaves
    // out the same fields, or the two lists could not match.
    StreamStatus componentStarted(const ComponentEntries &component) override
    {
        StreamComponent record { component.className, component.name, {}, {}, {}, {} };
        for (const StreamPropertyView &entry : component.properties) {
            const PropertyReader property(entry);
            record.properties.push_back({ property.name(), property.value() });
        }
        components.push_back(std::move(record));
        return streamSuccess();
    }
    std::vector<StreamComponent> components;
};

// Puts a component before its children and finishes one child's subtree before the next child, as
// a walk does. A holding B and C, with D inside B, gives A, B, D, C.
void flatten(const StreamComponent &component, std::vector<StreamComponent> &flat)
{
    flat.push_back({ component.className, component.name, {}, {}, component.properties, {} });
    for (const StreamComponent &child : component.children)
        flatten(child, flat);
}
} // namespace

TEST(ComponentStreamBinary, AWalkHandsOverWhatTheFullReadGives)
{
    for (const QByteArray &stream : { StreamFixtures::everyValueType(), StreamFixtures::annotationPageObject() }) {
        const StreamResult<StreamComponent> read = ComponentStream::read(stream);
        ASSERT_TRUE(read.ok());
        std::vector<StreamComponent> expected;
        flatten(read.value(), expected);
        RecordingVisitor visitor;
        ASSERT_TRUE(ComponentStream::walk(stream, visitor).ok());
        EXPECT_EQ(visitor.components, expected);
    }
}

TEST(ComponentStreamBinary, ReadsEveryValueTypeFromHandSpelledBytes)
{
    const StreamResult<StreamComponent> read = ComponentStream::read(StreamFixtures::everyValueType());
    ASSERT_TRUE(read.ok()) << qPrintable(read.errorMessage());
    const StreamComponent &demo = read.value();
    EXPECT_EQ(demo, everyValueTypeTree());

    // Spot checks through the typed reads, so that a tree builder fault cannot hide a reader fault.
    EXPECT_EQ(demo.property(u"Large")->toInteger(), -16777216);
    EXPECT_EQ(demo.property(u"Ratio")->toDouble(), 1.5);
    EXPECT_EQ(demo.property(u"Title")->toText(), QStringLiteral("Привет"));
    EXPECT_EQ(demo.property(u"Note")->toText(), QStringLiteral("café"));
    EXPECT_EQ(demo.property(u"Created")->toDouble(), 45000.5);
    EXPECT_EQ(demo.property(u"Scale")->toDouble(), 0.5);
    EXPECT_EQ(demo.property(u"Price")->toCurrency(), 123400);
    EXPECT_EQ(demo.property(u"Align")->toIdent(), QStringLiteral("alTop"));
    EXPECT_EQ(demo.property(u"Style")->toSet(), QStringList({ "fsBold", "fsItalic" }));
    EXPECT_EQ(demo.property(u"Data")->toBinary(), QByteArray("\x01\x02\x03"));
    EXPECT_EQ(demo.property(u"Long")->toText()->size(), 300);
    ASSERT_EQ(demo.children.size(), 1u);
    EXPECT_EQ(demo.children[0].prefixFlags, ComponentInherited | ComponentHasChildPosition);
    EXPECT_EQ(demo.children[0].childPosition->toInteger(), 2);
    ASSERT_EQ(demo.children[0].children.size(), 1u);
    EXPECT_EQ(demo.children[0].children[0].name, QStringLiteral("Button1"));
}

// Uses the tree and the bytes of the reading test in the other direction. With bytes spelled by
// hand, a mistake made alike by reader and writer cannot cancel out, as it could in a round trip.
TEST(ComponentStreamBinary, WritesEveryValueTypeAsTheHandSpelledBytes)
{
    EXPECT_EQ(ComponentStream::write(everyValueTypeTree()), StreamFixtures::everyValueType());
}

TEST(ComponentStreamBinary, ReadingLeavesTheReaderRightAfterTheComponent)
{
    // Four bytes that belong to no component follow the drawing. The reader has to stop before
    // them, so that a caller can go on with whatever comes behind a component.
    const QByteArray stream = StreamFixtures::smallDrawing() + "tail";
    BinaryReader reader(stream);
    ASSERT_TRUE(ComponentStream::read(reader).ok());
    EXPECT_EQ(reader.position(), stream.size() - 4);
}

// A type byte comes first, then the number in little-endian two's complement: one byte after 0x02,
// two after 0x03, four after 0x04, eight after 0x13. So -129, one too low for a byte, becomes
// 0xFF7F, stored as 7F FF. 0x80000000 as an int64_t is one above the 32-bit maximum and needs
// eight bytes.
TEST(ComponentStreamBinary, IntegersTakeTheSmallestTypeThatHoldsThem)
{
    const struct
    {
        int64_t value;
        QByteArray expected;
    } cases[] = {
        { 0, bytes({ 0x02, 0x00 }) },
        { 127, bytes({ 0x02, 0x7F }) },
        { -128, bytes({ 0x02, 0x80 }) },
        { 128, bytes({ 0x03, 0x80, 0x00 }) },
        { -129, bytes({ 0x03, 0x7F, 0xFF }) },
        { 32767, bytes({ 0x03, 0xFF, 0x7F }) },
        { 32768, bytes({ 0x04, 0x00, 0x80, 0x00, 0x00 }) },
        // Unsigned 32-bit colours are written as the signed number they read as.
        { int32_t(0xFFFFFFFF), bytes({ 0x02, 0xFF }) },
        { int32_t(0xFF000000), bytes({ 0x04, 0x00, 0x00, 0x00, 0xFF }) },
        { int64_t(0x80000000), bytes({ 0x13, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00 }) },
    };
    for (const auto &entry : cases)
        EXPECT_EQ(valueBytes(StreamValue::fromInteger(entry.value)).toHex(' '), entry.expected.toHex(' '))
            << entry.value;
}

// Plain text has a one-byte length after 0x06 up to 255 characters, and a four-byte length after
// 0x0C from 256. Other text takes UTF-8 (0x14) only where that is strictly shorter than two bytes
// a character: the accented menu text is 10 bytes against 18, but the ten Cyrillic letters are 20
// against 20 and go wide (0x12).
TEST(ComponentStreamBinary, TextTakesTheStringTypeItNeeds)
{
    const struct
    {
        QString text;
        QByteArray expected;
    } cases[] = {
        { QStringLiteral("Rectangles"), bytes({ 0x06, 0x0A }) + "Rectangles" },
        // Ten Cyrillic letters: UTF-8 needs two bytes each, so the text is wide.
        { QStringLiteral("Прямоуголь"),
            bytes({ 0x12, 0x0A, 0x00, 0x00, 0x00, 0x1F, 0x04, 0x40, 0x04, 0x4F, 0x04, 0x3C, 0x04, 0x3E, 0x04, 0x43,
                0x04, 0x33, 0x04, 0x3E, 0x04, 0x3B, 0x04, 0x4C, 0x04 }) },
        // Mostly Latin with one accented letter: UTF-8 is shorter than two bytes a character.
        { QStringLiteral("Caf\u00e9 menu"),
            bytes({ 0x14, 0x0A, 0x00, 0x00, 0x00, 'C', 'a', 'f', 0xC3, 0xA9, ' ', 'm', 'e', 'n', 'u' }) },
        // One accented letter alone: two UTF-8 bytes for one character is not shorter, so wide.
        { QStringLiteral("\u00e9"), bytes({ 0x12, 0x01, 0x00, 0x00, 0x00, 0xE9, 0x00 }) },
        { QString(256, u'b'), bytes({ 0x0C, 0x00, 0x01, 0x00, 0x00 }) + QByteArray(256, 'b') },
        { QString(255, u'b'), bytes({ 0x06, 0xFF }) + QByteArray(255, 'b') },
    };
    for (const auto &entry : cases)
        EXPECT_EQ(valueBytes(StreamValue::fromText(entry.text)).toHex(' '), entry.expected.toHex(' '))
            << qPrintable(entry.text.left(20));
}

TEST(ComponentStreamBinary, ShortStringsTooLongForTheirLengthByteAreKeptWhole)
{
    // The value is tagged String, the type with the one-byte length. 300 is 0x012C, so cutting it
    // to one byte would store 44 and leave 256 characters to be read as stream structure. The
    // writer switches to the four-byte length instead.
    const StreamValue longShort = StreamValue::fromText(ValueType::String, QString(300, u'c'));
    EXPECT_EQ(valueBytes(longShort), bytes({ 0x0C, 0x2C, 0x01, 0x00, 0x00 }) + QByteArray(300, 'c'));
}

// The layout is a little-endian 64-bit significand with its leading 1 stored, then sign and
// exponent in two bytes, biased by 16383. 210 is 1.640625 times 2^7: the exponent is 16390, or
// 0x4006, and the significand's top byte is 0xD2. The smallest subnormal double becomes a normal
// number here, as 16383 - 1074 = 15309, or 0x3BCD, is within the wider exponent range.
TEST(ComponentStreamBinary, ExtendedFloatsConvertExactlyForValuesADoubleHolds)
{
    const struct
    {
        double value;
        QByteArray expected;
    } cases[] = {
        { 0.0, bytes({ 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00 }) },
        { -0.0, bytes({ 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80 }) },
        { 1.0, bytes({ 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F }) },
        { -2.0, bytes({ 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0 }) },
        { 210.0, bytes({ 0, 0, 0, 0, 0, 0, 0, 0xD2, 0x06, 0x40 }) },
        // The double nearest 0.1 (0x3FB999999999999A) has 53 significant bits.
        { 0.1, bytes({ 0x00, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F }) },
        // The largest and the smallest normal double.
        { std::numeric_limits<double>::max(), bytes({ 0x00, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43 }) },
        { std::numeric_limits<double>::min(), bytes({ 0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x3C }) },
        // The smallest subnormal double, 2^-1074.
        { std::numeric_limits<double>::denorm_min(), bytes({ 0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B }) },
        { std::numeric_limits<double>::infinity(), bytes({ 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F }) },
    };
    for (const auto &entry : cases) {
        const ExtendedFloat extended = ExtendedFloat::fromDouble(entry.value);
        const QByteArray written(reinterpret_cast<const char *>(extended.bytes().data()), ExtendedFloat::byteCount);
        EXPECT_EQ(written.toHex(' '), entry.expected.toHex(' ')) << entry.value;
        EXPECT_EQ(extended.toDouble(), entry.value);
        // 0.0 and -0.0 compare equal, so the check above cannot tell them apart; the sign bit
        // needs its own.
        EXPECT_EQ(std::signbit(extended.toDouble()), std::signbit(entry.value));
        EXPECT_TRUE(extended.holdsDoubleExactly());
    }
    // NaN is unequal even to itself, so it cannot be a row of the table, whose values are checked
    // with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(ExtendedFloat::fromDouble(std::nan("")).toDouble()));
}

TEST(ComponentStreamBinary, ExtendedValuesNoDoubleHoldsAreReadNearAndWrittenBackUnchanged)
{
    // The extended value nearest 0.1: 64 significant bits.
    const QByteArray stored = bytes({ 0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F });
    const QByteArray stream = "TPF0" + bytes({ 0x01, 'T', 0x00, 0x01, 'V', 0x05 }) + stored + bytes({ 0x00, 0x00 });
    const StreamResult<StreamComponent> read = ComponentStream::read(stream);
    ASSERT_TRUE(read.ok()) << qPrintable(read.errorMessage());
    const StreamValue &value = read.value().properties.at(0).value;
    // The significand is 0xCCCCCCCCCCCCCCCD. A double keeps the top 53 bits, and the 11 it drops,
    // 0x4CD, are more than half of 0x800, so it rounds up to 0xCCCCCCCCCCCCD000, the double 0.1 of
    // the table above.
    EXPECT_EQ(value.toDouble(), 0.1);
    EXPECT_FALSE(value.extended().holdsDoubleExactly());
    // Only the stored ten bytes can give this result: going through the double would write 00 D0
    // at the start in place of CD CC.
    EXPECT_EQ(ComponentStream::write(read.value()), stream);
}

TEST(ComponentStreamBinary, DamagedStreamsGiveAMessageNotACrash)
{
    const QByteArray good = StreamFixtures::annotationPageObject();
    const qsizetype leftValue = good.indexOf("Left") + 4; // the type byte of Left's value
    // The class name and the component name contain this text too, so the search runs from the
    // end. It is 14 characters long, and one type byte stands between it and the length field.
    const qsizetype binaryLength = good.lastIndexOf("ZarnRVAnnotate") + 15; // ZarnRVAnnotate's length field
    // Overwrites as many bytes as the replacement has, so what lies behind stays in place. A
    // single byte at the length field changes its lowest byte only: 0x20 makes a payload of 7
    // claim 32.
    auto changed = [&](qsizetype at, QByteArray replacement) {
        QByteArray copy = good;
        copy.replace(at, replacement.size(), replacement);
        return copy;
    };
    // The wide count is 0x40000000 characters, so its size in bytes, 2^31, no longer fits a signed
    // 32-bit integer and must still be refused. In the last row 0xF2 is a prefix that announces a
    // child position, and an empty string of type 0x06 follows it.
    const struct
    {
        const char *what;
        QByteArray stream;
        const char *message;
    } cases[] = {
        { "empty", QByteArray(), "too short" },
        { "wrong signature", changed(0, "TPF1"), "does not start with \"TPF0\"" },
        { "cut in a value", good.left(leftValue + 1), "ends early" },
        { "cut before the end bytes", good.chopped(1), "ends early" },
        { "value type 21", changed(leftValue, bytes({ 0x15 })), "the value type 21 is unknown" },
        { "value type 255", changed(leftValue, bytes({ 0xFF })), "the value type 255 is unknown" },
        { "binary length past the end", changed(binaryLength, bytes({ 0x20 })), "goes past the end" },
        { "negative binary length", changed(binaryLength, bytes({ 0xFF, 0xFF, 0xFF, 0xFF })), "goes past the end" },
        { "short string past the end", "TPF0" + bytes({ 0x40, 'T' }), "goes past the end" },
        { "wide count past the end", "TPF0" + bytes({ 0x01, 'T', 0x00, 0x01, 'W', 0x12, 0x00, 0x00, 0x00, 0x40 }),
            "goes past the end" },
        { "collection item without a list", "TPF0" + bytes({ 0x01, 'T', 0x00, 0x01, 'P', 0x0E, 0x06, 0x00, 0x00 }),
            "does not start with a list" },
        { "child position not an integer", "TPF0" + bytes({ 0xF2, 0x06, 0x00, 0x01, 'T', 0x00, 0x00, 0x00 }),
            "child position is not an integer" },
    };
    for (const auto &entry : cases) {
        const StreamResult<StreamComponent> read = ComponentStream::read(entry.stream);
        EXPECT_FALSE(read.ok()) << entry.what;
        EXPECT_TRUE(read.errorMessage().contains(QLatin1String(entry.message)))
            << entry.what << ": " << qPrintable(read.errorMessage());
        // The check before a walk finds the same fault.
        EXPECT_EQ(ComponentStream::check(entry.stream).errorMessage(), read.errorMessage()) << entry.what;
    }
}

TEST(ComponentStreamBinary, EveryCutOfAStreamIsAnError)
{
    // The lengths run from the empty stream to one byte short of the whole. That last cut loses
    // just the final end byte and still has to fail.
    const QByteArray good = StreamFixtures::everyValueType();
    for (qsizetype length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(ComponentStream::read(good.left(length)).ok()) << length;
        EXPECT_FALSE(ComponentStream::check(good.left(length)).ok()) << length;
    }
}

TEST(ComponentStreamBinary, AbsurdNestingIsAnError)
{
    const int depth = ComponentStream::maximumNesting + 5;
    // Each 0x01 opens a list inside the one before it. The zeros are enough to close the lists and
    // the component, which leaves the depth as the reason for the error.
    const QByteArray lists
        = "TPF0" + bytes({ 0x01, 'T', 0x00, 0x01, 'L' }) + QByteArray(depth, '\x01') + QByteArray(depth + 3, '\x00');
    EXPECT_TRUE(ComponentStream::read(lists).errorMessage().contains(QLatin1String("nests deeper")));

    // Four bytes make a component of class T with no name and no properties. Its children come
    // next, so each component starts inside the one before, and one zero per level closes the
    // child lists.
    QByteArray components = "TPF0";
    for (int level = 0; level < depth; ++level)
        components += bytes({ 0x01, 'T', 0x00, 0x00 });
    components += QByteArray(depth, '\x00');
    EXPECT_TRUE(ComponentStream::read(components).errorMessage().contains(QLatin1String("nests deeper")));
    for (const QByteArray &stream : { lists, components })
        EXPECT_TRUE(ComponentStream::check(stream).errorMessage().contains(QLatin1String("nests deeper")));
}
