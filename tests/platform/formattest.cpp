// Format: the specifiers with index, width and precision, the number forms, and pictures that do not match.
#include "platform/delphi/format.h"

#include "support/qtprinters.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Delphi;

namespace {

struct FormatCase
{
    const char *picture;
    // An initializer_list does not own its items. They live at most until the expectFormats call
    // is over, so a case must not be stored for later use.
    std::initializer_list<FormatArg> args;
    const char *expected;
};

void expectFormats(std::initializer_list<FormatCase> cases)
{
    for (const FormatCase &c : cases)
        EXPECT_EQ(Format(QString::fromUtf8(c.picture), c.args), QString::fromUtf8(c.expected)) << c.picture;
}

} // namespace

// Precision is the least number of digits, without the sign: -5 with ".4" is -0005. A zero before
// the width does not fill with zeros, so "%02d" gives " 5". The width of a negative hexadecimal
// number follows the argument type: 8 digits for int, 16 for qint64.
TEST(Format, Integers)
{
    expectFormats({
        { "%d", { 42 }, "42" },
        { "%d", { -42 }, "-42" },
        { "%5d|", { 42 }, "   42|" },
        { "%-5d|", { 42 }, "42   |" },
        { "%.4d", { -5 }, "-0005" },
        { "%2.2d:%2.2d", { 5, 7 }, "05:07" },
        { "%02d", { 5 }, " 5" },
        { "%d", { qint64(1234567890123) }, "1234567890123" },
        { "%u", { -1 }, "4294967295" },
        { "%x", { 255 }, "FF" },
        { "#%.2x%.2x%.2x", { 10, 0, 255 }, "#0A00FF" },
        { "%x", { -1 }, "FFFFFFFF" },
        { "%x", { qint64(-1) }, "FFFFFFFFFFFFFFFF" },
        { "%s%4.4d", { "TVO_", 7 }, "TVO_0007" },
    });
}

// An explicit index also moves the running position: "%1:s %s" takes "b" and then "c". A star uses
// up an argument of its own before the value, so { 5, 42 } is width 5 and value 42. For text,
// precision is the greatest length.
TEST(Format, TextsIndexesAndStarArguments)
{
    expectFormats({
        { "Do you want to save changes to: %s", { "notes.qbx" }, "Do you want to save changes to: notes.qbx" },
        { "%.3s", { "abcdef" }, "abc" },
        { "%6s|%-6s|", { "ab", "cd" }, "    ab|cd    |" },
        { "%0:s %1:s %0:s", { "a", "b" }, "a b a" },
        { "%1:s %s", { "a", "b", "c" }, "b c" },
        { "%0:s.", { "3" }, "3." },
        { "%*d|", { 5, 42 }, "   42|" },
        { "%.*f", { 1, 2.25 }, "2.3" },
        { "100%% of %d%%", { 3 }, "100% of 3%" },
    });
}

// 1.005 and 0.15 are stored slightly below their written value, yet are expected to round up, so
// rounding has to work on the decimal digits and not on the exact binary value. A result that
// rounds to zero loses its minus sign, as with -0.04.
TEST(Format, FixedDecimalsRoundHalfAwayFromZero)
{
    expectFormats({
        { "%f", { 1.5 }, "1.50" },
        { "%.1f", { 0.25 }, "0.3" },
        { "%.1f", { 0.15 }, "0.2" },
        { "%.2f", { 1.005 }, "1.01" },
        { "%.1f", { -0.25 }, "-0.3" },
        { "%.0f", { 2.5 }, "3" },
        { "%.1f", { -0.04 }, "0.0" },
        { "%.4f", { 0.00012345 }, "0.0001" },
        { "%.1f", { 999.96 }, "1000.0" },
        { "%f", { 0.0 }, "0.00" },
        { "%d  %4.1fkbs", { 2048, 1.234 }, "2048   1.2kbs" },
        { "%.1f MB", { 1536.0 / 1024 }, "1.5 MB" },
    });
}

// For "%e" and "%g" precision counts significant digits, not decimals: "%.3e" gives 1.23. Rounding
// may carry into the exponent: -9.999 with two digits becomes -1.0E+001. "%.3g" turns to the
// exponent form for 1234.5 because its four whole digits do not fit in three.
TEST(Format, ThousandsMoneyScientificAndGeneral)
{
    expectFormats({
        { "%n", { 1234567.891 }, "1,234,567.89" },
        { "%.0n", { 999.5 }, "1,000" },
        { "%n", { -1234.5 }, "-1,234.50" },
        { "%n", { 12.0 }, "12.00" },
        { "%m", { 1234.5 }, "$1,234.50" },
        { "%m", { -3.0 }, "($3.00)" },
        { "%e", { 1234.5 }, "1.23450000000000E+003" },
        { "%.3e", { 0.000123456 }, "1.23E-004" },
        { "%.2e", { -9.999 }, "-1.0E+001" },
        { "%e", { 0.0 }, "0.00000000000000E+000" },
        { "%g", { 0.1 }, "0.1" },
        { "%g", { 1234.5 }, "1234.5" },
        { "%g", { 100.0 }, "100" },
        { "%g", { 0.0 }, "0" },
        { "%g", { 1e20 }, "1E20" },
        { "%g", { 0.0001 }, "0.0001" },
        { "%g", { 0.00001 }, "1E-5" },
        { "%.3g", { 1234.5 }, "1.23E3" },
        { "%f %g", { std::nan(""), -std::numeric_limits<double>::infinity() }, "NAN -INF" },
    });
}

TEST(Format, PointersAreHexadecimalOfTheirFullWidth)
{
    // The number is only printed and never followed as an address. With 8-byte pointers the result
    // has 16 digits, eight zeros and then 1234ABCD.
    const void *pointer = reinterpret_cast<const void *>(quintptr(0x1234abcd));
    EXPECT_EQ(Format("%p", { pointer }), QString("1234ABCD").rightJustified(sizeof(void *) * 2, u'0'));
}

// The whole specifier stays, with its width and index, and those before it are still filled in:
// "%d %d" with one argument gives "1 %d". No conversion between kinds is made, so even an integer
// does not satisfy "%f". An enormous width is refused in the same way instead of producing
// megabytes of blanks.
TEST(Format, SpecifiersThatDoNotMatchAreCopiedAsTheyStand)
{
    expectFormats({
        { "%d", { "text" }, "%d" },
        { "%s", { 5 }, "%s" },
        { "%f", { 5 }, "%f" },
        { "[%s]", {}, "[%s]" },
        { "%d %d", { 1 }, "1 %d" },
        { "%y", { 1 }, "%y" },
        { "50%", {}, "50%" },
        { "%5", { 1 }, "%5" },
        { "%9999999d", { 1 }, "%9999999d" },
        { "%3:s", { "a" }, "%3:s" },
        { "%*d", { "a", 1 }, "%*d" },
    });
}
