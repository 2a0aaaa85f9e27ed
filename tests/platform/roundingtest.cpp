// Round, Trunc and MulDiv: ties, signs, overflow and values beyond the integer range.
#include "platform/delphi/rounding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Delphi;

TEST(Round, TiesGoToTheEvenNeighbour)
{
    // A tie goes to the even side, so 1.5 and 2.5 both give 2, while a value slightly off the tie
    // goes to the nearer number. Near 1e15 doubles are 0.125 apart, so 1e15 + 0.5 is an exact tie
    // as well.
    const struct
    {
        double value;
        qint64 expected;
    } cases[] = {
        { 0.5, 0 },
        { 1.5, 2 },
        { 2.5, 2 },
        { 3.5, 4 },
        { -0.5, 0 },
        { -1.5, -2 },
        { -2.5, -2 },
        { 2.4999999, 2 },
        { 2.5000001, 3 },
        { -2.5000001, -3 },
        { 1e15 + 0.5, 1000000000000000 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(Round(c.value), c.expected) << c.value;
}

TEST(Round, ValuesBeyondTheRangeStopAtItsEnds)
{
    // Converting a double outside the integer range is undefined in C++, so the limits and NaN
    // need handling before the cast.
    EXPECT_EQ(Round(1e300), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Round(-1e300), std::numeric_limits<qint64>::min());
    EXPECT_EQ(Round(std::numeric_limits<double>::infinity()), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Round(std::nan("")), 0);
    EXPECT_EQ(Trunc(-1e300), std::numeric_limits<qint64>::min());
    EXPECT_EQ(Trunc(std::nan("")), 0);
}

TEST(Trunc, CutsTowardsZero)
{
    EXPECT_EQ(Trunc(2.9), 2);
    // Rounding down would give -3 here.
    EXPECT_EQ(Trunc(-2.9), -2);
    EXPECT_EQ(Trunc(-0.1), 0);
}

TEST(MulDiv, RoundsHalfAwayFromZeroWithA64BitProduct)
{
    // Unlike Round, a half moves away from zero: 1 * 1 / 2 gives 1, and 3 * 1 / -2 gives -2.
    // 100000 * 100000 no longer fits 32 bits although the quotient does.
    const struct
    {
        int number, numerator, denominator, expected;
    } cases[] = {
        { 10, 1, 3, 3 },
        { 20, 1, 3, 7 },
        { 1, 1, 2, 1 },
        { -1, 1, 2, -1 },
        { 3, 1, -2, -2 },
        { -3, -1, 2, 2 },
        { 0, -5, 3, 0 },
        { 96, 144, 96, 144 },
        { 2147483647, 2147483647, 2147483647, 2147483647 },
        { 100000, 100000, 1000, 10000000 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(MulDiv, DivisionByZeroAndOverflowGiveMinusOne)
{
    // -1 is also the proper result of -1 * 1 / 2, so a caller cannot tell failure by the value
    // alone.
    EXPECT_EQ(MulDiv(5, 7, 0), -1);
    EXPECT_EQ(MulDiv(2147483647, 2, 1), -1);
    EXPECT_EQ(MulDiv(-2147483647, 2, 1), -1);
}
