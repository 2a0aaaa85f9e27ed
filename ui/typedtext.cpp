// The text forms of the typed values of an edit box: integers, floating-point numbers and dates.
#include "ui/typedtext.h"

#include "platform/delphi/format.h"
#include "platform/delphi/formatdatetime.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <limits>

namespace TypedText {

namespace {

// Years a two-digit year may lie back; with 49 ahead and this year the window spans 100 years, so
// each pair of digits has one match.
constexpr int TwoDigitYearWindow = 50;

std::optional<qint64> digitsValue(QStringView digits, int base)
{
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        const int digit = c.isDigit()                                    ? c.digitValue()
            : (base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f') ? c.toLower().unicode() - 'a' + 10
                                                                         : -1;
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * base + digit;
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        // The one extra above 32 bits does no harm, as toInteger applies the final range.
        if (value > qint64(std::numeric_limits<quint32>::max()) + 1)
            return std::nullopt;
    }
    return value;
}

// Which of month, day and year comes first, second and third in the short date picture.
QString partOrder(const QString &picture)
{
    QString order;
    for (const QChar c : picture) {
        const QChar letter = c.toLower();
        // A letter counts at its first appearance only: "dd.mm.yyyy" gives "dmy". A picture
        // lacking one of the three falls back to "mdy" below, so toDate can index the order
        // safely.
        if ((letter == u'm' || letter == u'd' || letter == u'y') && !order.contains(letter))
            order += letter;
    }
    return order.size() == 3 ? order : QStringLiteral("mdy");
}

// Puts a one- or two-digit year into the current century, then shifts it by 100 if it leaves the
// window. In 2024, 73 stays 2073, while 74 becomes 2074 and then 1974. The digits are counted as
// typed, leading zeros included, so "0074" stays the year 74.
int fullYear(int year, int digits)
{
    if (digits > 2)
        return year;
    const int thisYear = QDate::currentDate().year();
    int full = thisYear / 100 * 100 + year;
    if (full < thisYear - TwoDigitYearWindow)
        full += 100;
    else if (full > thisYear + TwoDigitYearWindow - 1)
        full -= 100;
    return full;
}

} // namespace

std::optional<qint32> toInteger(const QString &text)
{
    QStringView rest = QStringView(text);
    while (!rest.isEmpty() && rest.front().isSpace())
        rest = rest.mid(1);
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'-' || rest.front() == u'+')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    int base = 10;
    if (rest.startsWith(u'$')) {
        base = 16;
        rest = rest.mid(1);
    } else if (rest.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        rest = rest.mid(2);
    }
    const std::optional<qint64> magnitude = digitsValue(rest, base);
    if (!magnitude)
        return std::nullopt;
    // Negated in 64 bits, so that "-2147483648" is reached although its magnitude does not fit a
    // qint32.
    const qint64 value = negative ? -*magnitude : *magnitude;
    // Hexadecimal numbers may spell the full 32 bits ("$FFFFFFFF" is -1).
    if (base == 16 && !negative && value <= qint64(std::numeric_limits<quint32>::max()))
        return qint32(quint32(value));
    // Decimal and negative hexadecimal numbers must fit the signed range: "-$10" gives -16, but
    // "4294967295" gives none.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

std::optional<double> toFloat(const QString &text, const Delphi::FormatSettings &settings)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Only the settings' separator counts as the decimal point.
    if (settings.decimalSeparator != u'.') {
        // Tested before the replacement, after which a typed point could no longer be told from
        // the separator.
        if (trimmed.contains(u'.'))
            return std::nullopt;
        trimmed.replace(settings.decimalSeparator, u'.');
    }
    // Keeps words such as "inf" and "nan", as well as group separators, away from the conversion.
    for (const QChar c : trimmed) {
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return std::nullopt;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<Delphi::TDateTime> toDate(const QString &text, const Delphi::FormatSettings &settings)
{
    const QStringList parts = text.trimmed().split(settings.dateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    QString order = partOrder(settings.shortDateFormat);
    // The remaining two letters keep their order, so "3/4" under "yyyy/mm/dd" is 4 March of the
    // current year set below.
    if (parts.size() == 2)
        order.remove(u'y');
    int day = 0, month = 0, year = QDate::currentDate().year();
    for (int i = 0; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        bool ok = false;
        const int number = part.toInt(&ok);
        // toInt would accept a sign, so the first character must be a digit; the empty test comes
        // first to protect part[0].
        if (!ok || part.isEmpty() || !part[0].isDigit())
            return std::nullopt;
        if (order[i] == u'd')
            day = number;
        else if (order[i] == u'm')
            month = number;
        else
            year = fullYear(number, int(part.size()));
    }
    // QDate does the calendar check, refusing 2/30, a month of 13 or a day of 0.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return Delphi::encodeDateTime(date);
}

QString fromInteger(qint32 value)
{
    return QString::number(value);
}

QString fromFloat(double value, const Delphi::FormatSettings &settings)
{
    return Delphi::Format(QStringLiteral("%g"), { value }, settings);
}

QString fromDate(Delphi::TDateTime value, const Delphi::FormatSettings &settings)
{
    // "ddddd" is Delphi's code for the short date format, from which toDate also takes its order
    // of parts.
    return Delphi::FormatDateTime(QStringLiteral("ddddd"), value, settings);
}

} // namespace TypedText
