// The text form of component streams: golden text, conversion both ways, damaged text.
#include "streamingtrees.h"

#include "platform/streaming/componentstream.h"
#include "platform/streaming/componenttext.h"
#include "support/streamfixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
using StreamFixtures::bytes;

// A component "T" with the one property "V" of the given value bytes (type byte first).
QByteArray oneValueStream(const QByteArray &value)
{
    // The bytes follow Delphi's binary component format: the signature, the class name as a length
    // byte and "T", an empty component name (length 0), then the property name "V" with its
    // length. The first closing zero ends the property list, the second the child list, so the
    // value has to be complete in itself, with its type byte in front.
    return "TPF0" + bytes({ 0x01, 'T', 0x00, 0x01, 'V' }) + value + bytes({ 0x00, 0x00 });
}

StreamValue firstValue(const QByteArray &text)
{
    // GoogleTest's ASSERT macros need a void function, so a failed read is recorded with EXPECT
    // and a default StreamValue is returned. The caller then goes on to its next case.
    const StreamResult<StreamComponent> read = ComponentText::read(text);
    EXPECT_TRUE(read.ok()) << qPrintable(read.errorMessage());
    return read.ok() && !read.value().properties.empty() ? read.value().properties[0].value : StreamValue();
}
} // namespace

TEST(ComponentText, WritesEveryValueTypeAsTheHandWrittenText)
{
    const StreamResult<QByteArray> text = ComponentText::write(everyValueTypeTree());
    ASSERT_TRUE(text.ok()) << qPrintable(text.errorMessage());
    // Compared as std::string so that GoogleTest prints a mismatch as readable text.
    EXPECT_EQ(text.value().toStdString(), StreamFixtures::everyValueTypeText().toStdString());
}

TEST(ComponentText, ReadsTheHandWrittenTextIntoTheSameTree)
{
    const StreamResult<StreamComponent> read = ComponentText::read(StreamFixtures::everyValueTypeText());
    ASSERT_TRUE(read.ok()) << qPrintable(read.errorMessage());
    EXPECT_EQ(read.value(), everyValueTypeTree());
}

TEST(ComponentText, BinaryToTextToBinaryGivesTheSameBytes)
{
    // An extended has a 64-bit mantissa and a double keeps 53 bits. The low bits of this mantissa
    // are set, so a conversion that passed through double would change the first bytes.
    const QByteArray extendedNoDoubleHolds = bytes({ 0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F });
    const QByteArray streams[] = {
        StreamFixtures::everyValueType(), StreamFixtures::smallDrawing(), StreamFixtures::annotationPageObject(),
        oneValueStream(bytes({ 0x05 }) + extendedNoDoubleHolds),
        oneValueStream(bytes({ 0x05, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 })), // a denormal
        oneValueStream(bytes({ 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80 })), // the lowest currency
        oneValueStream(bytes({ 0x06, 0x04, '\'', 'a', '\'', 0x0A })), // quotes and a line feed
    };
    // Each stream must come back byte for byte, which is stricter than equal trees: a value stored
    // in another width or kind fails as well. The one-value streams sit at the edges. The lowest
    // currency, for instance, is the 64-bit minimum, whose magnitude has no positive 64-bit
    // counterpart, so reading the digits first and negating afterwards would overflow.
    for (const QByteArray &stream : streams) {
        const StreamResult<QByteArray> text = ComponentText::binaryToText(stream);
        ASSERT_TRUE(text.ok()) << qPrintable(text.errorMessage());
        const StreamResult<QByteArray> binary = ComponentText::textToBinary(text.value());
        ASSERT_TRUE(binary.ok()) << qPrintable(binary.errorMessage()) << "\n" << text.value().constData();
        // Spaced hex shows which byte differs, and the text in between is printed with it.
        EXPECT_EQ(binary.value().toHex(' '), stream.toHex(' ')) << text.value().constData();
    }
}

TEST(ComponentText, ReadsTheFormsOtherWritersUse)
{
    // Spellings that differ from one another but must be read alike. Currency counts
    // ten-thousandths, so -0.5 with the suffix C is -5000. Quoted pieces, character codes and a
    // "+" across a line break join into one string, in which a doubled quote stands for a single
    // one. The code #1055 is the Cyrillic letter U+041F, so codes are UTF-16 units and not bytes.
    // Hex digits may mix case and be split by blanks or line breaks.
    const struct
    {
        QByteArray text;
        StreamValue expected;
    } cases[] = {
        // Extended floats written with all their digits.
        { "Width = 210.000000000000000000", StreamValue::fromExtended(210.0) },
        { "Width = 1.5E+001", StreamValue::fromExtended(15.0) },
        { "Width = -2.5e-1", StreamValue::fromExtended(-0.25) },
        { "Count = +7", StreamValue::fromInteger(7) },
        { "Count = 70000", StreamValue::fromInteger(ValueType::Int32, 70000) },
        { "Scale = 2S", StreamValue::fromSingle(2.0f) },
        { "Price = -0.5C", StreamValue::fromCurrency(-5000) },
        { "Caption = 'It''s' + #13#10 +\r\n    'done'", StreamValue::fromText(QStringLiteral("It's\r\ndone")) },
        { "Caption = #1055'ok'", StreamValue::fromText(QStringLiteral("Пok")) },
        { "Visible = TRUE", StreamValue::fromBool(true) },
        { "Parent = NIL", StreamValue::nil() },
        { "Font.Style = []", StreamValue::fromSet({}) },
        { "Font.Style = [ fsBold ,fsUnderline ]", StreamValue::fromSet({ "fsBold", "fsUnderline" }) },
        { "Lines = ()", StreamValue::fromList({}) },
        { "Points = <>", StreamValue::fromCollection({}) },
        { "Data = { }", StreamValue::fromBinary({}) },
        { "Data = {0a Ff\n  00}", StreamValue::fromBinary(bytes({ 0x0A, 0xFF, 0x00 })) },
    };
    for (const auto &entry : cases) {
        // The upper-case keywords around each value make every case check as well that "object"
        // and "end" are read in any case.
        const QByteArray text = "OBJECT X: T\n  " + entry.text + "\nEND";
        EXPECT_EQ(firstValue(text), entry.expected) << entry.text.constData();
    }
}

TEST(ComponentText, AComponentWithoutANameIsItsClassAlone)
{
    // With no colon, the single word after "object" is the class and the name stays empty. Writing
    // must leave the colon out again.
    const StreamResult<StreamComponent> read = ComponentText::read(QByteArray("object TForm\nend\n"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().className, QStringLiteral("TForm"));
    EXPECT_TRUE(read.value().name.isEmpty());
    EXPECT_EQ(ComponentText::write(read.value()).value(), QByteArray("object TForm\nend\n"));
}

TEST(ComponentText, DamagedTextGivesAMessageWithTheLine)
{
    const struct
    {
        QByteArray text;
        const char *message;
    } cases[] = {
        { "", "line 1: \"object\" is missing" },
        { "TPF0", "line 1: \"object\" is missing" },
        { "object A: T\n  X = 1\n", "line 3: \"end\" is missing" },
        { "object A: T\n  X 1\nend", "line 2: \"=\" is missing" },
        { "object A: T\n  X = 'open\nend", "line 2: a string is not closed" },
        { "object A: T\n  X = #70000\nend", "larger than 65535" },
        { "object A: T\n  X = {ABC}\nend", "odd in number" },
        { "object A: T\n  X = {AZ}\nend", "\"Z\" is not a hexadecimal digit" },
        { "object A: T\n  X = 99999999999999999999\nend", "is not a number" },
        { "object A: T\n  X = 1.5e99999\nend", "is not a number" },
        { "object A: T\n  X = 1.23456c\nend", "is not a number" },
        { "object A: T\n  X = (1 Null)\nend", "a list holds Null" },
        { "object A: T\n  X = <thing end>\nend", "\"item\" is missing" },
        { "object A: T\n  X = [a b]\nend", "\"]\" is missing" },
        { "object A: T [x]\nend", "an integer is missing" },
        { "object A: T\n  X = ;\nend", "a value cannot start with \";\"" },
        { "object A: T\n  object B: T\n  end\n  X = 1\nend", "follows a child object" },
        { "object A: T\nend\nobject B: T\nend", "line 3: text follows the last \"end\"" },
    };
    for (const auto &entry : cases) {
        const StreamResult<StreamComponent> read = ComponentText::read(entry.text);
        EXPECT_FALSE(read.ok()) << entry.text.constData();
        // A part of the message is enough, so the entries without a line number leave the position
        // unchecked.
        EXPECT_TRUE(read.errorMessage().contains(QLatin1String(entry.message)))
            << entry.text.constData() << " -> " << qPrintable(read.errorMessage());
    }
}

TEST(ComponentText, AbsurdNestingIsAnError)
{
    // Every parenthesis opens a list inside the one before, so the value goes past the limit. The
    // parentheses are balanced, which leaves the depth as the only fault. The reader has to report
    // it instead of recursing on.
    const int depth = ComponentStream::maximumNesting + 5;
    const QByteArray text = "object A: T\n  X = " + QByteArray(depth, '(') + QByteArray(depth, ')') + "\nend";
    EXPECT_TRUE(ComponentText::read(text).errorMessage().contains(QLatin1String("nests deeper")));
}

TEST(ComponentText, RefusesToWriteWhatItCouldNotReadBack)
{
    // Class and name are valid, so each refusal can come only from the property under test.
    StreamComponent component { .className = "TShape", .name = "Shape1" };
    const struct
    {
        StreamProperty property;
        // Each message names the part refused. An identifier "True" would come back as a boolean,
        // a name with a blank or a hyphen would not come back as one word, and infinity and NaN
        // have no number to write.
        const char *message;
    } cases[] = {
        { { "Angle", StreamValue::fromExtended(std::numeric_limits<double>::infinity()) }, "infinite or undefined" },
        { { "Scale", StreamValue::fromSingle(std::numeric_limits<float>::quiet_NaN()) }, "infinite or undefined" },
        { { "Bad Name", StreamValue::fromInteger(1) }, "the property name \"Bad Name\"" },
        { { "Kind", StreamValue::fromIdent("True") }, "the identifier \"True\"" },
        { { "Style", StreamValue::fromSet({ "a-b" }) }, "the set member \"a-b\"" },
    };
    for (const auto &entry : cases) {
        // Replaces the whole list, so the faulty property of the case before is gone.
        component.properties = { entry.property };
        const StreamResult<QByteArray> text = ComponentText::write(component);
        EXPECT_FALSE(text.ok()) << entry.message;
        EXPECT_TRUE(text.errorMessage().contains(QLatin1String(entry.message))) << qPrintable(text.errorMessage());
    }
}
