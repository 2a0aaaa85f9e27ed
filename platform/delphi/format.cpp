// Format: text built from a picture with %-specifiers and a list of arguments.
#include "platform/delphi/format.h"

#include <QDebug>
#include <cmath>
#include <cstdio>
#include <optional>

namespace Delphi {
namespace {

// Significant digits a double holds reliably; decimal rounding starts from these.
constexpr int kSignificantDigits = 15;
// A fixed-point number with more integer digits than this is written in scientific form.
constexpr int kMaxFixedIntegerDigits = 18;
constexpr int kMinExponentDigits = 3;
// Widths, precisions and indexes beyond this are taken as mistakes, not as a request for a huge text.
constexpr int kMaxNumber = 1 << 20;

// A finite value as decimal digits: value = 0.d1d2d3... x 10^exponent. Zero has no digits.
struct DecimalDigits
{
    // Most significant digit first and without trailing zeros, so that size() counts only digits
    // that carry information; generalText() relies on this to find the shortest text.
    QString digits;
    int exponent = 0;

    // Lets snprintf convert to decimal in scientific form and takes the result apart: 1234.5
    // prints as "1.23450000000000e+03", which becomes digits "12345" and exponent 4. The magnitude
    // must be finite and not negative, because a sign, "nan" or "inf" would upset the fixed
    // positions read below.
    static DecimalDigits of(double magnitude)
    {
        DecimalDigits decimal;
        if (magnitude == 0)
            return decimal;
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, magnitude);
        const QByteArray text(buffer);
        const qsizetype e = text.indexOf('e');
        decimal.digits = QString::fromLatin1(text.left(1) + text.mid(2, e - 2));
        decimal.exponent = text.mid(e + 1).toInt() + 1;
        decimal.trimZeros();
        return decimal;
    }

    // Keeps count significant digits, rounding half away from zero.
    void roundTo(int count)
    {
        // A negative count means the value is less than a tenth of the last place kept, so it
        // rounds to zero: 0.05 has exponent -1, and with 0 decimals the count is -1.
        if (count < 0 || digits.isEmpty()) {
            digits.clear();
            return;
        }
        if (count >= digits.size())
            return;
        // A count of 0 is valid and looks at the first digit: 0.6 with no decimals has digits "6"
        // and exponent 0, truncates to nothing, and carryOne() then makes it "1" with exponent 1,
        // which is 1.
        const bool up = digits[count] >= u'5';
        digits.truncate(count);
        if (up)
            carryOne();
        trimZeros();
    }

    // Positions outside the stored digits read as zero, which supplies both the zero after the
    // point in 0.05 and the zeros trimmed from the end of 1500.
    QChar digitAt(qsizetype index) const { return index >= 0 && index < digits.size() ? digits[index] : u'0'; }

private:
    void carryOne()
    {
        for (qsizetype i = digits.size() - 1; i >= 0; --i) {
            if (digits[i] != u'9') {
                digits[i] = QChar(digits[i].unicode() + 1);
                return;
            }
            digits[i] = u'0';
        }
        // Each kept digit was a 9 (or none was kept), so the number gains a place: 9.99 kept to
        // two digits goes from "99" to "100" with exponent 2, and trimZeros() leaves "1", which
        // reads as 10.
        digits.prepend(u'1');
        ++exponent;
    }

    void trimZeros()
    {
        while (digits.endsWith(u'0'))
            digits.chop(1);
        if (digits.isEmpty())
            exponent = 0;
    }
};

QString groupThousands(const QString &integerDigits, QChar separator)
{
    QString grouped;
    for (qsizetype i = 0; i < integerDigits.size(); ++i) {
        // Counts the digits still to come, so the first group may be short: in "1234567" a
        // separator goes in before the digits at index 1 and 4, giving "1,234,567".
        if (i > 0 && (integerDigits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += integerDigits[i];
    }
    return grouped;
}

// The magnitude with the given number of decimals; thousandSeparator null for none.
QString fixedText(const DecimalDigits &decimal, int decimals, QChar decimalSeparator, QChar thousandSeparator)
{
    QString integerDigits;
    for (int i = 0; i < decimal.exponent; ++i)
        integerDigits += decimal.digitAt(i);
    if (integerDigits.isEmpty())
        integerDigits = QStringLiteral("0");
    QString text = thousandSeparator.isNull() ? integerDigits : groupThousands(integerDigits, thousandSeparator);
    if (decimals > 0) {
        text += decimalSeparator;
        for (int i = 0; i < decimals; ++i)
            text += decimal.digitAt(decimal.exponent + i);
    }
    return text;
}

QString exponentText(int exponent, bool alwaysSign, int minDigits)
{
    QString text = QStringLiteral("E");
    if (exponent < 0 || alwaysSign)
        text += exponent < 0 ? u'-' : u'+';
    return text + QString::number(std::abs(exponent)).rightJustified(minDigits, u'0');
}

// "d.ddd" with significant digits in all, then the exponent.
QString scientificText(const DecimalDigits &decimal, int significant, QChar decimalSeparator, bool general)
{
    QString text = decimal.digitAt(0);
    // The general form stops at the last stored digit, while the plain one fills up with zeros to
    // the requested count: 1500 at 15 digits gives "1.50000000000000".
    const int fractionDigits = general ? int(decimal.digits.size()) - 1 : significant - 1;
    if (fractionDigits > 0) {
        text += decimalSeparator;
        for (int i = 1; i <= fractionDigits; ++i)
            text += decimal.digitAt(i);
    }
    const int exponent = decimal.digits.isEmpty() ? 0 : decimal.exponent - 1;
    return text + (general ? exponentText(exponent, false, 0) : exponentText(exponent, true, kMinExponentDigits));
}

// The shortest text: fixed while the integer digits fit the precision and the value is not tiny.
QString generalText(const DecimalDigits &decimal, int significant, QChar decimalSeparator)
{
    if (decimal.digits.isEmpty())
        return QStringLiteral("0");
    // Exponent -3 is the last fixed case: 0.0001 is 0.1 x 10^-3 and stays "0.0001", while 0.00001
    // has exponent -4 and becomes "1E-5".
    if (decimal.exponent > significant || decimal.exponent < -3)
        return scientificText(decimal, significant, decimalSeparator, true);
    const int decimals = qMax(0, int(decimal.digits.size()) - decimal.exponent);
    return fixedText(decimal, decimals, decimalSeparator, QChar());
}

// In width and precision -1 means not given; a precision of 0 is a real request, as in "%.0f".
struct Specifier
{
    bool leftAligned = false;
    int width = -1;
    int precision = -1;
    char16_t type = 0;
};

// Holds the state of one Format() call. The argument list and the settings are referred to, not
// copied, so an instance must not outlive the expression that made the list.
class Formatter
{
public:
    Formatter(std::initializer_list<FormatArg> args, const FormatSettings &settings)
        : m_args(args)
        , m_settings(settings)
    {
    }

    QString format(QStringView picture);

private:
    // Reads the specifier after a '%' and writes it out; returns false when it is malformed or does not match.
    bool formatSpecifier(QStringView picture, qsizetype &i);
    std::optional<int> readNumber(QStringView picture, qsizetype &i);
    std::optional<QString> convert(const Specifier &spec);
    std::optional<QString> convertInteger(const Specifier &spec, const FormatArg &arg) const;
    std::optional<QString> convertFloat(const Specifier &spec, double value) const;
    const FormatArg *nextArg();

    std::initializer_list<FormatArg> m_args;
    const FormatSettings &m_settings;
    qsizetype m_nextArg = 0;
    // Set by readNumber() for a number that is present but unusable, since its empty result alone
    // also means that there was no number.
    bool m_malformed = false;
    QString m_text;
};

QString Formatter::format(QStringView picture)
{
    qsizetype i = 0;
    while (i < picture.size()) {
        const qsizetype percent = picture.indexOf(u'%', i);
        if (percent < 0) {
            m_text += picture.sliced(i);
            break;
        }
        m_text += picture.sliced(i, percent - i);
        i = percent + 1;
        if (i < picture.size() && picture[i] == u'%') {
            m_text += u'%';
            ++i;
        } else if (!formatSpecifier(picture, i)) {
            qWarning() << "Format: the specifier at" << percent << "of" << picture
                       << "is malformed or does not match its argument";
            // i stands where reading stopped, so only that much is copied and the rest is treated
            // as plain text: with one argument, "%9:d" yields "%9" here and ":d" on the next
            // round. Arguments already taken stay taken.
            m_text += picture.sliced(percent, i - percent);
        }
    }
    return m_text;
}

bool Formatter::formatSpecifier(QStringView picture, qsizetype &i)
{
    m_malformed = false;
    Specifier spec;
    // Whether the leading number is an index or the width is known only once the character after
    // it is seen: "%1:8s" has index 1 and width 8, "%8s" just a width.
    std::optional<int> number = readNumber(picture, i);
    if (number && i < picture.size() && picture[i] == u':') {
        if (*number < 0 || *number >= qsizetype(m_args.size()))
            return false;
        // Later specifiers go on from here, so "%1:s %s" uses arguments 1 and 2, and "%0:s %0:s"
        // uses the first one twice.
        m_nextArg = *number;
        ++i;
        number = readNumber(picture, i);
    }
    if (!number && i < picture.size() && picture[i] == u'-') {
        spec.leftAligned = true;
        ++i;
        number = readNumber(picture, i);
    }
    spec.width = number.value_or(-1);
    if (i < picture.size() && picture[i] == u'.') {
        ++i;
        spec.precision = readNumber(picture, i).value_or(-1);
    }
    // Checked after the numbers have been read, so that i is past them when format() copies the
    // text. The second test catches a picture that ends inside a specifier, such as a lone "%".
    if (m_malformed || i >= picture.size())
        return false;
    spec.type = picture[i++].toLower().unicode();
    const std::optional<QString> converted = convert(spec);
    if (!converted)
        return false;
    const qsizetype padding = qMax<qsizetype>(0, spec.width - converted->size());
    m_text += spec.leftAligned ? *converted + QString(padding, u' ') : QString(padding, u' ') + *converted;
    return true;
}

// Digits, or "*" for the next integer argument.
std::optional<int> Formatter::readNumber(QStringView picture, qsizetype &i)
{
    if (i < picture.size() && picture[i] == u'*') {
        ++i;
        const FormatArg *arg = nextArg();
        if (!arg || arg->kind() != FormatArg::Kind::Integer || arg->integer() < 0 || arg->integer() > kMaxNumber) {
            m_malformed = true;
            return std::nullopt;
        }
        return int(arg->integer());
    }
    const qsizetype start = i;
    while (i < picture.size() && picture[i].isDigit() && picture[i].unicode() < 0x80)
        ++i;
    if (i == start)
        return std::nullopt;
    bool ok = false;
    const int value = picture.sliced(start, i - start).toInt(&ok);
    if (!ok || value > kMaxNumber) {
        m_malformed = true;
        return std::nullopt;
    }
    return value;
}

const FormatArg *Formatter::nextArg()
{
    if (m_nextArg >= qsizetype(m_args.size()))
        return nullptr;
    return m_args.begin() + m_nextArg++;
}

std::optional<QString> Formatter::convert(const Specifier &spec)
{
    // Taken before the type is looked at, so an unknown type or a mismatch uses up its argument as
    // well and the following specifiers keep their place in the list.
    const FormatArg *arg = nextArg();
    if (!arg)
        return std::nullopt;
    switch (spec.type) {
    case u'd':
    case u'u':
    case u'x':
        return arg->kind() == FormatArg::Kind::Integer ? convertInteger(spec, *arg) : std::nullopt;
    case u'e':
    case u'f':
    case u'g':
    case u'n':
    case u'm':
        return arg->kind() == FormatArg::Kind::Float ? convertFloat(spec, arg->floatValue()) : std::nullopt;
    case u's':
        if (arg->kind() != FormatArg::Kind::Text)
            return std::nullopt;
        return spec.precision >= 0 ? arg->text().left(spec.precision) : arg->text();
    case u'p':
        if (arg->kind() != FormatArg::Kind::Pointer)
            return std::nullopt;
        return QString::number(arg->unsignedBits(), 16).toUpper().rightJustified(int(sizeof(void *)) * 2, u'0');
    default:
        return std::nullopt;
    }
}

std::optional<QString> Formatter::convertInteger(const Specifier &spec, const FormatArg &arg) const
{
    QString digits;
    bool negative = false;
    if (spec.type == u'd') {
        negative = arg.integer() < 0;
        // Dropping the sign from the text avoids negating the lowest 64-bit value, which has no
        // positive counterpart. The sign returns after the zero padding, so -42 with "%.5d" gives
        // "-00042".
        digits = QString::number(arg.integer()).remove(u'-');
    } else {
        digits = QString::number(arg.unsignedBits(), spec.type == u'x' ? 16 : 10).toUpper();
    }
    digits = digits.rightJustified(spec.precision, u'0');
    return negative ? u'-' + digits : digits;
}

std::optional<QString> Formatter::convertFloat(const Specifier &spec, double value) const
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    DecimalDigits decimal = DecimalDigits::of(std::fabs(value));
    const QChar point = m_settings.decimalSeparator;
    QString text;
    const bool scientific = spec.type == u'e' || spec.type == u'g';
    const int significant = scientific && spec.precision >= 0 ? qMin(spec.precision, 18) : kSignificantDigits;
    // Numbers with 19 or more integer digits leave the fixed form whatever their type: "%.2f" of
    // 1e18 gives "1.00000000000000E+018", its precision not being used.
    if (scientific || decimal.exponent > kMaxFixedIntegerDigits) {
        decimal.roundTo(qMax(significant, 1));
        text = spec.type == u'g' ? generalText(decimal, significant, point)
                                 : scientificText(decimal, significant, point, false);
    } else {
        const int defaultDecimals = spec.type == u'm' ? m_settings.currencyDecimals : 2;
        const int decimals = spec.precision >= 0 ? qMin(spec.precision, 18) : defaultDecimals;
        // The integer digits plus the decimals are the digits to keep: 1234.567 with 2 decimals
        // keeps 4 + 2 = 6, "123457", which "%n" shows as "1,234.57".
        decimal.roundTo(decimal.exponent + decimals);
        const QChar thousands = spec.type == u'f' ? QChar() : m_settings.thousandSeparator;
        text = fixedText(decimal, decimals, point, thousands);
    }
    // Tested after rounding, so -0.001 with 2 decimals shows as "0.00" without a minus.
    const bool negative = value < 0 && !decimal.digits.isEmpty();
    if (spec.type == u'm') {
        text = m_settings.currencyString + text;
        return negative ? u'(' + text + u')' : text;
    }
    return negative ? u'-' + text : text;
}

} // namespace

QString Format(const QString &picture, std::initializer_list<FormatArg> args, const FormatSettings &settings)
{
    return Formatter(args, settings).format(picture);
}

} // namespace Delphi
