// The number rules the programs were written against.
#include "platform/delphi/rounding.h"

#include <cmath>
#include <limits>

namespace Delphi {
namespace {

// Whole values only; 2^63 itself is out of range, so the comparison is against it as a double.
qint64 clampToInt64(double whole)
{
    if (std::isnan(whole))
        return 0;
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (whole >= kTwoTo63)
        return std::numeric_limits<qint64>::max();
    if (whole < -kTwoTo63)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(whole);
}

} // namespace

qint64 Round(double value)
{
    // The default floating-point rounding mode rounds ties to even.
    return clampToInt64(std::nearbyint(value));
}

qint64 Trunc(double value)
{
    return clampToInt64(std::trunc(value));
}

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    qint64 product = qint64(number) * numerator;
    qint64 divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const qint64 half = divisor / 2;
    const qint64 result = (product >= 0 ? product + half : product - half) / divisor;
    if (result > std::numeric_limits<int>::max() || result < -std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(result);
}

} // namespace Delphi
