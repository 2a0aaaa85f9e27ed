// The HTML tokenizer: tokens, character references, white space, attributes, lines, numbers and colours.
#include "dialogs/html/htmlparser.h"
#include "dialogs/html/htmlvalues.h"

#include <gtest/gtest.h>

namespace {

// Every token of the text, one per entry: "text:<decoded>", "tag:<name>[ attr|attr]" or "comment:<text>".
QStringList tokens(const QString &html, bool startAfterSpace = false)
{
    // Each pass asks atEnd first and then cuts one token, so an empty text gives an empty list.
    // Kind, text and attributes are read only after nextToken and describe the token just cut.
    THtmlParser parser(html);
    // Has to come before the first nextToken, because the flag decides whether the first text run
    // keeps its leading space.
    parser.setEndedWithSpace(startAfterSpace);
    QStringList out;
    while (!parser.atEnd()) {
        parser.nextToken();
        switch (parser.kind()) {
        case THtmlTokenKind::Comment:
            out.append(QStringLiteral("comment:") + parser.text());
            break;
        case THtmlTokenKind::Text:
            out.append(QStringLiteral("text:") + parser.text());
            break;
        case THtmlTokenKind::Tag: {
            // Attributes are joined with a bar so that a value cut in two shows: title='a b' comes
            // out as title='a|b', since single quotes do not hold a value together, while src="a
            // b.png" stays one attribute and loses its quotes.
            QString tag = QStringLiteral("tag:") + parser.text();
            if (!parser.attributes().empty())
                tag += QLatin1Char(' ') + parser.attributeStrings().join(QLatin1Char('|'));
            out.append(tag);
            break;
        }
        }
    }
    return out;
}

} // namespace

// A reference runs from the ampersand to a semicolon, and its name is matched with its case. An
// unknown name or a bad number becomes one question mark, so "AT&T rocks; really" loses "T rocks"
// as if it were a name, while "AT&T rocks" and "a&amp" have no semicolon and stay as typed.
// Decoded text is not decoded again: "&amp;lt;" ends as "&lt;".
TEST(HtmlParser, CutsTextIntoTheTokensOfItsEdgeCases)
{
    const struct
    {
        // The two long numbers mark the length limit of a reference: 19 characters between
        // ampersand and semicolon still count as one and give a question mark, with 20 the text
        // stays as it is.
        const char16_t *html;
        QStringList expected;
    } cases[] = {
        { u"a  b", { "text:a b" } },
        { u"a <b>b</b>", { "text:a ", "tag:b", "text:b", "tag:/b" } },
        { u"a <i> b</i>", { "text:a ", "tag:i", "text:b", "tag:/i" } },
        { u"a&amp;lt;b", { "text:a&lt;b" } },
        { u"&copy;", { QStringLiteral("text:") + QChar(169) } },
        { u"&Copy;&foo;", { "text:??" } },
        { u"&#65;&#x41;&#$41;", { "text:AAA" } },
        { u"&#0;&#-65;&#65a;&#70000;", { "text:????" } },
        { u"&nbsp;x", { "text: x" } },
        { u"a&nbsp; &nbsp;b", { "text:a   b" } },
        { u"AT&T rocks", { "text:AT&T rocks" } },
        { u"AT&T rocks; really", { "text:AT? really" } },
        { u"x&12345678901234567890;", { "text:x&12345678901234567890;" } },
        { u"x&1234567890123456789;", { "text:x?" } },
        { u"a&amp", { "text:a&amp" } },
        { u"<br/>", { "tag:br" } },
        { u"</P >", { "tag:/P" } },
        { u"<a href=x.htm title='a b'>", { "tag:a href=x.htm|title='a|b'" } },
        { u"<img src=\"a b.png\" alt = \"x\" ismap>", { "tag:img src=a b.png|alt=x|ismap" } },
        { u"<a href=\"unclosed>text", { "tag:a href=unclosed>text" } },
        { u"<p\nalign=center>x", { "tag:p align=center", "text:x" } },
        { u"<>", { "tag:>" } },
        { u"<", { "tag:" } },
        { u"a<!-- c -->b", { "text:a", "comment:<!-- c -->", "text:b" } },
        { u"<!-- never closed", { "comment:<!-- never clos", "text:ed" } },
        { u"<!--", { "comment:<!--" } },
        { u"line one\nline two", { "text:line one ", "text:line two" } },
    };
    for (const auto &testCase : cases) {
        // Without a length fromUtf16 stops at the first zero unit, so a text with a zero inside
        // cannot be a row of this table; the next test passes its length instead.
        const QString html = QString::fromUtf16(testCase.html);
        EXPECT_EQ(tokens(html), testCase.expected) << html.toStdString();
    }
}

TEST(HtmlParser, TheTextEndsAtItsFirstZeroCharacter)
{
    // The length 5 covers a, the zero and "<b>". Only "a" comes out, so atEnd has to be true after
    // it although three more characters follow the zero.
    EXPECT_EQ(tokens(QString::fromUtf16(u"a\0<b>", 5)), QStringList { "text:a" });
}

TEST(HtmlParser, ATextRunLosesItsLeadingSpaceAfterARunThatEndedWithOne)
{
    // The same text with the flag on and off: only a space in the run before makes the leading one
    // superfluous.
    EXPECT_EQ(tokens(QStringLiteral(" b"), true), QStringList { "text:b" });
    EXPECT_EQ(tokens(QStringLiteral(" b"), false), QStringList { "text: b" });
    // The flag outlives the tag in between: "a " sets it, the tag leaves it alone, and " c"
    // therefore loses its space.
    EXPECT_EQ(tokens(QStringLiteral("a <b> c</b>")), (QStringList { "text:a ", "tag:b", "text:c", "tag:/b" }));
    // A space written as a reference is no white space and stays.
    EXPECT_EQ(tokens(QStringLiteral("&nbsp;b"), true), QStringList { "text: b" });
    // A run of white space alone leaves the flag set for the run after it.
    EXPECT_EQ(
        tokens(QStringLiteral("a <i> </i> b")), (QStringList { "text:a ", "tag:i", "text:", "tag:/i", "text:b" }));
}

TEST(HtmlParser, WithoutCollapsingWhiteSpaceStaysAndLineEndsBecomeCarriageReturns)
{
    // With collapsing off, the two blanks and the tab survive. The pair of carriage return and
    // line feed shrinks to one carriage return, which also ends the token, so "c\td" comes as a
    // token of its own.
    THtmlParser parser(QStringLiteral("a  b\r\nc\td"));
    parser.setCollapse(false);
    parser.nextToken();
    EXPECT_EQ(parser.text(), QStringLiteral("a  b\r"));
    parser.nextToken();
    EXPECT_EQ(parser.text(), QStringLiteral("c\td"));
    EXPECT_TRUE(parser.atEnd());
}

TEST(HtmlParser, CountsLinesOfTextButNotLineFeedsInsideTags)
{
    // The line is asked after each token and so includes the line feed that token ended with:
    // "one\n" gives 2, the tag with its inner line feed stays at 2, "two\n" gives 3 and "three"
    // leaves it there.
    THtmlParser parser(QStringLiteral("one\n<p\nalign=left>two\nthree"));
    QList<int> lines;
    while (!parser.atEnd()) {
        parser.nextToken();
        lines.append(parser.line());
    }
    EXPECT_EQ(lines, (QList<int> { 2, 2, 3, 3 }));
}

TEST(HtmlParser, PositionCountsTheCharactersBeforeTheNextToken)
{
    // Counted in characters of the source: "ab" ends at 2, "<i>" adds three and gives 5, "cd"
    // gives 7, which is the length of the whole text.
    THtmlParser parser(QStringLiteral("ab<i>cd"));
    parser.nextToken();
    EXPECT_EQ(parser.position(), 2);
    parser.nextToken();
    EXPECT_EQ(parser.position(), 5);
    parser.nextToken();
    EXPECT_EQ(parser.position(), 7);
    EXPECT_TRUE(parser.atEnd());
}

TEST(HtmlParser, AttributesAreFoundWithoutRegardToCase)
{
    // Only the names are compared without case. The values keep the case they were written in, as
    // A.PNG shows, and lose their double quotes.
    THtmlParser parser(QStringLiteral("<IMG SRC=A.PNG Width=\"10\">"));
    parser.nextToken();
    EXPECT_TRUE(parser.hasAttribute(u"src"));
    EXPECT_EQ(parser.attribute(u"src"), QStringLiteral("A.PNG"));
    EXPECT_EQ(parser.attribute(u"WIDTH"), QStringLiteral("10"));
    EXPECT_FALSE(parser.hasAttribute(u"height"));
}

// A number is optional leading blanks, an optional sign and digits, or hexadecimal digits after $,
// x or 0x in either case, with nothing behind it. So "$1f" is 1 * 16 + 15 = 31, and "12 " and
// "12px" are no numbers at all rather than 12.
TEST(HtmlValues, NumbersAreReadInOneSyntax)
{
    const struct
    {
        const char *text;
        // Empty where the text is no number or does not fit: "$80000000" is 2147483648, one more
        // than an int holds, and is refused instead of wrapping to a negative value.
        std::optional<int> value;
    } cases[] = {
        { "12", 12 },
        { "  12", 12 },
        { "+7", 7 },
        { "-7", -7 },
        { "$1f", 31 },
        { "x1F", 31 },
        { "X10", 16 },
        { "0x10", 16 },
        { "0X10", 16 },
        { "0", 0 },
        { "2147483647", 2147483647 },
        { "-2147483648", -2147483648 },
        { "2147483648", std::nullopt },
        { "99999999999999999999", std::nullopt },
        { "$80000000", std::nullopt },
        { "12 ", std::nullopt },
        { "12px", std::nullopt },
        { "", std::nullopt },
        { "-", std::nullopt },
        { "$", std::nullopt },
        { "80%", std::nullopt },
        { "1.5", std::nullopt },
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(HtmlValues::integer(QString::fromLatin1(testCase.text)), testCase.value) << testCase.text;
    // The fallback is returned only because "abc" cannot be read; callers that must tell a missing
    // number from a real one need integer itself.
    EXPECT_EQ(HtmlValues::integerOr(u"abc", 5), 5);
}

// Hexadecimal digits are read as one number and filled up from the left, so "#fff" is 0x000FFF:
// red 00, green 0F, blue FF. Eight digits, unknown names and empty text all end as black, which a
// caller cannot tell from a black that was asked for.
TEST(HtmlValues, ColoursAreNamesOrHexadecimalRgb)
{
    const struct
    {
        const char *value;
        TColor color;
    } cases[] = {
        { "white", clWhite },
        { "NAVY", clNavy },
        { "Fuchsia", clFuchsia },
        { "#FF8000", rgbColor(0xFF, 0x80, 0x00) },
        { "ff8000", rgbColor(0xFF, 0x80, 0x00) },
        { "#fff", rgbColor(0x00, 0x0F, 0xFF) },
        { "#FFFFFFFF", clBlack },
        { "transparent", clBlack },
        { "", clBlack },
        { "#", clBlack },
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(ColorFromHtml(QString::fromLatin1(testCase.value)), testCase.color) << testCase.value;
}

// Inline styles follow other rules than ColorFromHtml above: three digits are doubled, so "#00f"
// is 00, 00, FF, and a value that cannot be read gives no colour instead of black.
TEST(HtmlValues, TheTextColourOfAnInlineStyle)
{
    // Parts of rgb() are clamped to 0..255, so 300 becomes 255 and -5 becomes 0, but two parts are
    // too few. The later of two declarations wins, and the property name is compared whole, which
    // keeps background-color out.
    const struct
    {
        const char *style;
        std::optional<TColor> color;
    } cases[] = {
        { "color:red", clRed },
        { "font-weight: bold; COLOR : #00f ;", rgbColor(0x00, 0x00, 0xFF) },
        { "color: #FF8000", rgbColor(0xFF, 0x80, 0x00) },
        { "color: rgb(0, 128, 255)", rgbColor(0x00, 0x80, 0xFF) },
        { "color: rgb(300, -5, 7)", rgbColor(0xFF, 0x00, 0x07) },
        { "color: navy !important", clNavy },
        { "color: red; color: lime", clLime },
        { "background-color: red", std::nullopt },
        { "color: #zzz", std::nullopt },
        { "color: currentColor", std::nullopt },
        { "color: rgb(1, 2)", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(HtmlValues::cssTextColor(QString::fromLatin1(testCase.style)), testCase.color) << testCase.style;
}

// An end tag counts in any case and with a blank before its ">", but its name must match whole, so
// "</scripts>" is passed over. Without a complete end tag the rest of the text is swallowed.
TEST(HtmlParser, RawTextIsSkippedToItsEndTagWhateverItHolds)
{
    const struct
    {
        const char *html;
        QStringList after;
    } cases[] = {
        { "<script>for (i=0;i<n;i++) s=\"</b>\";</SCRIPT >rest", { "text:rest" } },
        { "<script>a</scripts></script>rest", { "text:rest" } },
        { "<script>never closed", {} },
        { "<script>x</script", {} },
    };
    for (const auto &testCase : cases) {
        THtmlParser parser(QString::fromLatin1(testCase.html));
        // The opening tag has to be read first: its name is what skipRawText looks for, and the
        // skipping starts behind it.
        parser.nextToken();
        parser.skipRawText(parser.text());
        QStringList after;
        while (!parser.atEnd()) {
            parser.nextToken();
            // Every token left over is written as text whatever its kind, so an end tag that was
            // not swallowed would show up as an extra entry and fail the comparison.
            after.append(QStringLiteral("text:") + parser.text());
        }
        EXPECT_EQ(after, testCase.after) << testCase.html;
    }
}
