// Formatting and parsing the numbers of the component text form, independent of the locale.
#include "textnumbers.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <system_error>

namespace {
// Shortest text of a double reads back as that double with at most 17 significant digits; an extended value
// no double holds is written with 21, enough for its 64-bit mantissa, which tells the reader to keep them all.
constexpr int doubleSignificantDigits = 17;
constexpr int extendedPrecision = 20; // digits after the first, in scientific notation
// True where long double has the 64-bit mantissa of the extended format, so that its bytes can be
// copied to and from ExtendedFloat. Elsewhere both directions go through double and keep only its
// precision.
constexpr bool longDoubleIsExtended = std::numeric_limits<long double>::digits == 64;
constexpr int64_t currencyScale = 10000;
constexpr int currencyDecimals = 4;

// The type of value matters: the float 0.1 gives "0.1", while the same number widened to double
// would give many more digits. std::to_chars writes no final zero, so the length comes from
// result.ptr.
template <typename T> QByteArray shortest(T value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, result.ptr - buffer);
}

// A float without suffix must not read as an integer.
QByteArray markedAsFloat(QByteArray text)
{
    // parseNumber takes a text without suffix, point or exponent for an integer, so "2" becomes
    // "2.0", while "1e+30" stays as it is.
    if (!text.contains('.') && !text.contains('e'))
        text += ".0";
    return text;
}

QByteArray formatExtended(const ExtendedFloat &value)
{
    if (value.holdsDoubleExactly() || !longDoubleIsExtended)
        return markedAsFloat(shortest(value.toDouble()));
    long double wide = 0;
    std::memcpy(&wide, value.bytes().data(), ExtendedFloat::byteCount);
    char buffer[64];
    // The fixed precision keeps trailing zeros, so the text has 21 significant digits. That is
    // above the limit of 17 in parseExtended, which then reads it as long double and not as
    // double.
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, wide, std::chars_format::scientific, extendedPrecision);
    return QByteArray(buffer, result.ptr - buffer);
}

QByteArray formatCurrency(int64_t tenThousandths)
{
    const bool negative = tenThousandths < 0;
    // The lowest int64_t has no positive counterpart, so the negation is done unsigned, which
    // gives 2^63 for it.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(tenThousandths) : uint64_t(tenThousandths);
    QByteArray text = QByteArray::number(magnitude / currencyScale);
    if (const uint64_t fraction = magnitude % currencyScale) {
        // Zeros on the left keep the place of the digits: 50 gives "0050", then "005", and the
        // result is "0.005c". For -12500 the whole part is 1 and the fraction 2500, giving
        // "-1.25c".
        QByteArray decimals = QByteArray::number(fraction).rightJustified(currencyDecimals, '0');
        while (decimals.endsWith('0'))
            decimals.chop(1);
        text += '.' + decimals;
    }
    return (negative ? "-" : "") + text + 'c';
}

// Counts the digits before the exponent, without leading zeros but with trailing ones: "0.00120e5"
// has 3. Sign and point are passed over.
int significantDigits(const QByteArray &text)
{
    int count = 0;
    bool leading = true;
    for (char c : text) {
        if (c == 'e' || c == 'E')
            break;
        if (c < '0' || c > '9')
            continue;
        if (c == '0' && leading)
            continue;
        leading = false;
        ++count;
    }
    return count;
}

// The whole text as one number of type T (an integer or a float), a leading "+" allowed.
template <typename T> std::optional<T> parseWhole(const QByteArray &text)
{
    T value {};
    const char *begin = text.constData();
    const char *end = begin + text.size();
    // std::from_chars does not accept a plus sign itself. Looking at the first character is
    // allowed for an empty text too, as a QByteArray ends with a zero byte.
    if (*begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, end, value);
    // Both tests are needed: std::from_chars reports success for "12x" and just stops at the x.
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

// strtold in the "C" locale: from_chars refuses results in the denormal range, which extended values may hold.
std::optional<long double> parseLongDouble(const QByteArray &text)
{
    // Made once and kept for the life of the program, as creating a locale for each number would
    // be wasteful.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    // uselocale changes the calling thread only. The previous locale must be put back before any
    // return, or later C library calls of this thread would use the "C" locale.
    const locale_t previous = uselocale(cLocale);
    // strtold sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise make a plain zero look like an underflow.
    errno = 0;
    char *end = nullptr;
    const long double value = std::strtold(text.constData(), &end);
    uselocale(previous);
    // ERANGE alone is no reason to refuse, since it may come with a usable denormal result. Only
    // an underflow to zero is refused, and an overflow fails the finite test.
    if (end != text.constData() + text.size() || !std::isfinite(value) || (value == 0 && errno == ERANGE))
        return std::nullopt;
    return value;
}

std::optional<StreamValue> parseExtended(const QByteArray &text)
{
    // The number of digits written chooses the path, not the value: 1 with twenty zeros after the
    // point goes through long double, "1.0" through double.
    if (longDoubleIsExtended && significantDigits(text) > doubleSignificantDigits) {
        const auto wide = parseLongDouble(text);
        if (!wide)
            return std::nullopt;
        ExtendedFloat::Bytes bytes {};
        std::memcpy(bytes.data(), &*wide, ExtendedFloat::byteCount);
        return StreamValue::fromExtended(ExtendedFloat(bytes));
    }
    const auto number = parseWhole<double>(text);
    if (!number)
        return std::nullopt;
    return StreamValue::fromExtended(*number);
}

std::optional<StreamValue> parseCurrency(const QByteArray &text)
{
    const bool negative = text.startsWith('-');
    const QByteArray digits = negative || text.startsWith('+') ? text.mid(1) : text;
    const qsizetype point = digits.indexOf('.');
    const QByteArray whole = point < 0 ? digits : digits.left(point);
    const QByteArray decimals = point < 0 ? QByteArray() : digits.mid(point + 1);
    // Digits are needed before the point, so ".5" is refused while "5." passes. More than four
    // decimals are refused, not rounded.
    if (whole.isEmpty() || decimals.size() > currencyDecimals)
        return std::nullopt;
    bool wholeOk = false;
    bool decimalsOk = true;
    const uint64_t units = whole.toULongLong(&wholeOk);
    const uint64_t fraction
        = decimals.isEmpty() ? 0 : decimals.leftJustified(currencyDecimals, '0').toULongLong(&decimalsOk);
    // The magnitude may reach 2^63 only for the lowest negative value.
    const uint64_t largest = uint64_t(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
    // Dividing the limit avoids an overflow in the product below. 922337203685477.5807 is the
    // largest positive amount; with .5808 the quotient drops to 922337203685476 and the text is
    // refused, unless it is negative.
    if (!wholeOk || !decimalsOk || units > (largest - fraction) / currencyScale)
        return std::nullopt;
    const uint64_t magnitude = units * currencyScale + fraction;
    // For "1.25" the units are 1 and the padded fraction 2500, giving 12500. Negating unsigned
    // lets a magnitude of 2^63 become the lowest int64_t.
    return StreamValue::fromCurrency(negative ? int64_t(uint64_t(0) - magnitude) : int64_t(magnitude));
}

std::optional<StreamValue> parseInteger(const QByteArray &text)
{
    // The width is not kept in the text: fromInteger picks the smallest type again, so "300" gives
    // an Int16.
    if (const auto value = parseWhole<int64_t>(text))
        return StreamValue::fromInteger(*value);
    return std::nullopt;
}
} // namespace

namespace TextNumbers {

// The suffix s, d or c tells parseNumber which type to make; Extended has none. Infinities, NaN
// and types not handled here give nothing, so the caller must write those in another way.
std::optional<QByteArray> formatFloat(const StreamValue &value)
{
    switch (value.type()) {
    case ValueType::Extended:
        if (!value.extended().isOrdinaryNumber())
            return std::nullopt;
        return formatExtended(value.extended());
    case ValueType::Single: {
        const float single = std::bit_cast<float>(uint32_t(value.floatBits()));
        if (!std::isfinite(single))
            return std::nullopt;
        return shortest(single) + 's';
    }
    case ValueType::Date: {
        const double date = std::bit_cast<double>(value.floatBits());
        if (!std::isfinite(date))
            return std::nullopt;
        return shortest(date) + 'd';
    }
    case ValueType::Currency:
        return formatCurrency(value.integer());
    default:
        return std::nullopt;
    }
}

StreamResult<StreamValue> parseNumber(const QString &token)
{
    // Characters outside Latin-1 do not survive this conversion, so the error below quotes the
    // token itself.
    QByteArray text = token.toLatin1();
    const char suffix = text.isEmpty() ? '\0' : char(std::tolower(static_cast<unsigned char>(text.back())));
    std::optional<StreamValue> value;
    if (suffix == 's' || suffix == 'd' || suffix == 'c')
        text.chop(1);
    // Tested after the suffix is cut, so a lone "s" is refused like an empty token and the parsers
    // get at least one character.
    if (text.isEmpty()) {
        value = std::nullopt;
    } else if (suffix == 's') {
        if (const auto single = parseWhole<float>(text))
            value = StreamValue::fromSingle(*single);
    } else if (suffix == 'd') {
        if (const auto date = parseWhole<double>(text))
            value = StreamValue::fromDate(*date);
    } else if (suffix == 'c') {
        value = parseCurrency(text);
    } else if (text.contains('.') || text.contains('e') || text.contains('E')) {
        // The suffixes are tested first, so "1.5s" does not come here, while "1e5" does and gives
        // an Extended, not an integer.
        value = parseExtended(text);
    } else {
        value = parseInteger(text);
    }
    if (!value)
        return StreamError { QStringLiteral("\"%1\" is not a number the stream can hold").arg(token) };
    return *value;
}

} // namespace TextNumbers
