// Values written in HTML attributes and character references: integers and colours.
#include "dialogs/html/htmlvalues.h"

#include <limits>

namespace {

// Reads numbers and colours strictly: text is accepted as a whole or not at all. Both number bases
// share one digit loop, and integer() chooses between them by prefix. Colours try the name table
// and hexadecimal digits, with rgb() added for style text. The two colour entry points differ on
// failure: ColorFromHtml() falls back to black, while cssTextColor() returns nothing so that the
// caller can tell no colour was given.
int hexDigit(QChar character)
{
    const char16_t unit = character.unicode();
    if (unit >= '0' && unit <= '9')
        return unit - '0';
    if (unit >= 'a' && unit <= 'f')
        return unit - 'a' + 10;
    if (unit >= 'A' && unit <= 'F')
        return unit - 'A' + 10;
    return -1;
}

// Every character a digit of the base, at least one, and the value within 32 signed bits.
std::optional<qint64> digits(QStringView text, int base)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar character : text) {
        const int digit = hexDigit(character);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * base + digit;
        // One more than the largest int is let through so that decimal() can negate it into the
        // smallest int. Checking after every digit also keeps the 64-bit value from overflowing on
        // long input.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    return value;
}

// Takes no sign, and values above 7FFFFFFF are refused rather than wrapped to negative numbers.
std::optional<int> hexadecimal(QStringView text)
{
    const std::optional<qint64> value = digits(text, 16);
    if (!value || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

// One sign may lead; a sign alone fails because digits() wants at least one digit.
std::optional<int> decimal(QStringView text)
{
    bool negative = false;
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    const std::optional<qint64> value = digits(text, 10);
    if (!value)
        return std::nullopt;
    // The range is checked after the sign is applied: "-2147483648" passes, "2147483648" does not.
    const qint64 signedValue = negative ? -*value : *value;
    if (signedValue > std::numeric_limits<int>::max() || signedValue < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(signedValue);
}

struct NamedColor
{
    const char16_t *name;
    TColor color;
};

constexpr NamedColor NamedColors[] = {
    { u"white", clWhite },
    { u"black", clBlack },
    { u"red", clRed },
    { u"green", clGreen },
    { u"blue", clBlue },
    { u"aqua", clAqua },
    { u"fuchsia", clFuchsia },
    { u"gray", clGray },
    { u"lime", clLime },
    { u"maroon", clMaroon },
    { u"navy", clNavy },
    { u"olive", clOlive },
    { u"purple", clPurple },
    { u"silver", clSilver },
    { u"teal", clTeal },
    { u"yellow", clYellow },
};

// The whole text must match, in any letter case; surrounding spaces are not removed here.
std::optional<TColor> namedColor(QStringView value)
{
    for (const NamedColor &named : NamedColors) {
        if (value.compare(QStringView(named.name), Qt::CaseInsensitive) == 0)
            return named.color;
    }
    return std::nullopt;
}

// A colour written as the number 0xRRGGBB.
TColor colorOfRgb(int rgb)
{
    return rgbColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

} // namespace

// Leading spaces are skipped, but anything behind the digits makes the text invalid, so "10px"
// gives nothing. "$1F", "x1F" and "0x1F" are all 31. A sign is accepted only for decimal numbers.
std::optional<int> HtmlValues::integer(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.mid(1);
    for (const char16_t *prefix : { u"0x", u"0X", u"$", u"x", u"X" }) {
        if (text.startsWith(QStringView(prefix)))
            return hexadecimal(text.mid(QStringView(prefix).size()));
    }
    return decimal(text);
}

// The default stands in for unreadable text only; a written 0 is returned as 0.
int HtmlValues::integerOr(QStringView text, int defaultValue)
{
    return integer(text).value_or(defaultValue);
}

// The "#" is optional: "#FF8000" and "FF8000" both give red 255, green 128 and blue 0.
TColor ColorFromHtml(QStringView value)
{
    if (const std::optional<TColor> named = namedColor(value))
        return *named;
    if (value.startsWith(u'#'))
        value = value.mid(1);
    const std::optional<int> rgb = hexadecimal(value);
    return rgb ? colorOfRgb(*rgb) : clBlack;
}

namespace {

std::optional<TColor> cssColorValue(QStringView value)
{
    value = value.trimmed();
    // The suffix is 10 characters long. It has to go first, because the tests below look at the
    // end and the length of the value.
    if (value.endsWith(QLatin1String("!important"), Qt::CaseInsensitive))
        value = value.chopped(10).trimmed();
    if (value.startsWith(QLatin1String("rgb("), Qt::CaseInsensitive) && value.endsWith(u')')) {
        const QList<QStringView> parts = value.mid(4).chopped(1).split(u',');
        if (parts.size() != 3)
            return std::nullopt;
        int rgb[3];
        for (int index = 0; index < 3; ++index) {
            const std::optional<int> part = HtmlValues::integer(parts[index].trimmed());
            if (!part)
                return std::nullopt;
            // Out-of-range parts are clamped, not refused: "rgb(300, -5, 16)" becomes 255, 0, 16.
            // A part that is no integer, such as "50%", rejects the whole colour.
            rgb[index] = qBound(0, *part, 255);
        }
        return rgbColor(rgb[0], rgb[1], rgb[2]);
    }
    // The lengths include the "#", so only three or six digits are taken as hexadecimal.
    if (value.startsWith(u'#') && (value.size() == 4 || value.size() == 7)) {
        QString digits = value.mid(1).toString();
        // Each digit of the short form is doubled: "#F80" becomes "FF8800", which is 255, 136, 0.
        if (digits.size() == 3)
            digits = QString(2, digits[0]) + QString(2, digits[1]) + QString(2, digits[2]);
        const std::optional<int> rgb = hexadecimal(digits);
        if (!rgb)
            return std::nullopt;
        return colorOfRgb(*rgb);
    }
    return namedColor(value);
}

} // namespace

std::optional<TColor> HtmlValues::cssTextColor(QStringView style)
{
    std::optional<TColor> color;
    for (QStringView declaration : style.split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        // The property name is compared as a whole, so "background-color" is passed over.
        if (colon < 0 || declaration.left(colon).trimmed().compare(QLatin1String("color"), Qt::CaseInsensitive) != 0)
            continue;
        // An unreadable value leaves the earlier colour in place: "color: red; color: 12" still
        // gives red.
        if (const std::optional<TColor> value = cssColorValue(declaration.mid(colon + 1)))
            color = value; // the last one counts, as in a browser
    }
    return color;
}
