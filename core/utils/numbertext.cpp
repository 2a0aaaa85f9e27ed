// Numbers as text: English words, Roman numerals, byte sizes, and inches and millimetres.
#include "core/utils/numbertext.h"
#include "platform/delphi/format.h"
#include "platform/delphi/rounding.h"

#include <array>
#include <cmath>

namespace {

// Turns numbers into display text and back, driven mostly by small tables. Words are built by
// recursion over the scales, down to a helper for values below one hundred. Roman numerals use one
// table for writing and another for reading, and the two byte-size functions share one formatter.
// The functions keep no state between calls, and the order of entries in the scale, Roman and size
// tables decides the results.
const std::array<const char *, 20> unitWords
    = { "Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Eleven", "Twelve",
          "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen" };

// Takes 2 to 9 only. Eighty needs its own case because "Eight" plus "ty" would double the t.
QString tensWord(qint64 tens)
{
    switch (tens) {
    case 2:
        return QStringLiteral("Twenty");
    case 3:
        return QStringLiteral("Thirty");
    case 4:
        return QStringLiteral("Forty");
    case 5:
        return QStringLiteral("Fifty");
    case 8:
        return QStringLiteral("Eighty");
    default: // Sixty, Seventy, Ninety
        return QString::fromLatin1(unitWords[tens]) + QStringLiteral("ty");
    }
}

// Expects 0 to 99, as NumberToWords passes it; 42 gives tens 4 and units 2, so "Forty-Two".
QString wordsBelowHundred(qint64 number)
{
    if (number < 20)
        return QString::fromLatin1(unitWords[number]);
    const QString tens = tensWord(number / 10);
    return number % 10 == 0 ? tens : tens + QLatin1Char('-') + QString::fromLatin1(unitWords[number % 10]);
}

struct RomanDigit
{
    int value;
    const char *letters;
};
// Must stay in descending order with the subtractive pairs in their places: IntToRoman takes the
// largest value that still fits, and without 900 before 500 it would write DCCCC for 900.
const RomanDigit romanDigits[] = { { 1000, "M" }, { 900, "CM" }, { 500, "D" }, { 400, "CD" }, { 100, "C" },
    { 90, "XC" }, { 50, "L" }, { 40, "XL" }, { 10, "X" }, { 9, "IX" }, { 5, "V" }, { 4, "IV" }, { 1, "I" } };

// A letter's position here is its index in romanLetterValues, so both tables must change together.
const QString romanLetters = QStringLiteral("IVXLCDMvxlcdm?!");
const qint64 romanLetterValues[]
    = { 1, 5, 10, 50, 100, 500, 1000, 5000, 10000, 50000, 100000, 500000, 1000000, 5000000, 10000000 };

struct SizeUnit
{
    qint64 bytes;
    const char *longPicture;
    const char *shortPicture;
};
// Largest unit first, because sizeText uses the first one that the size reaches; 1536 skips GB and
// MB and gives 1536 / 1024 = 1.5 kb.
const SizeUnit sizeUnits[] = { { qint64(1) << 30, "%.1f GB", "%.1f G" }, { qint64(1) << 20, "%.1f MB", "%.1f M" },
    { qint64(1) << 10, "%.1f kb", "%.1f k" } };

QString sizeText(qint64 size, bool shortUnits)
{
    if (size < 0)
        return QString();
    for (const SizeUnit &unit : sizeUnits) {
        if (size >= unit.bytes)
            return Delphi::Format(QString::fromLatin1(shortUnits ? unit.shortPicture : unit.longPicture),
                { double(size) / double(unit.bytes) });
    }
    return QString::number(size) + (shortUnits ? QStringLiteral(" b") : QStringLiteral(" bytes"));
}

} // namespace

QString NumberToWords(qint64 number)
{
    struct Scale
    {
        qint64 size;
        const char *word;
    };
    static const Scale scales[]
        = { { 1000000000, " Billion" }, { 1000000, " Million" }, { 1000, " Thousand" }, { 100, " Hundred" } };
    if (number < 0)
        return QString();
    // Splits at the largest scale that fits and recurses on both halves: 2147 gives "Two Thousand"
    // and then the words of 147. From a trillion on the quotient has scales of its own, so
    // 5000000000000 reads "Five Thousand Billion".
    for (const Scale &scale : scales) {
        if (number < scale.size)
            continue;
        QString words = NumberToWords(number / scale.size) + QLatin1String(scale.word);
        // A zero remainder is left out, else 100 would read "One Hundred Zero".
        if (number % scale.size != 0)
            words += QLatin1Char(' ') + NumberToWords(number % scale.size);
        return words;
    }
    return wordsBelowHundred(number);
}

QString FloatToWords(double number)
{
    const double integerPart = std::trunc(number);
    // The upper bound lies just below the qint64 limit, as converting a larger double is
    // undefined. NaN fails both comparisons and gives an empty text, and so does 0.5, whose
    // integer part is 0.
    return integerPart > 0 && integerPart < 9.2e18 ? NumberToWords(qint64(integerPart)) : QString();
}

QString IntToRoman(int number)
{
    QString roman;
    for (const RomanDigit &digit : romanDigits) {
        while (number >= digit.value) {
            roman += QLatin1String(digit.letters);
            number -= digit.value;
        }
    }
    return roman;
}

qint64 RomanToInt(const QString &text)
{
    qint64 total = 0;
    qint64 previousContribution = 0;
    for (qsizetype index = text.size() - 1; index >= 0; --index) {
        const qsizetype letter = romanLetters.indexOf(text.at(index));
        if (letter < 0)
            return -1;
        const qint64 value = romanLetterValues[letter];
        // The sign is kept on purpose: after a subtracted letter the stored value is negative, so
        // the next letter to the left is added. In "XIV" the X is compared with -1 and adds 10.
        previousContribution = value < previousContribution ? -value : value;
        total += previousContribution;
    }
    return total;
}

QString ByteSizeText(qint64 size)
{
    return sizeText(size, false);
}

QString ShortByteSizeText(qint64 size)
{
    return sizeText(size, true);
}

int InchToMM(double inches)
{
    // 127 / 5 is 25.4, the millimetres in an inch.
    return int(Delphi::Round(inches * 127 / 5));
}

double MMToInch(int millimetres)
{
    // Scaling by 100 around the rounding keeps two decimals: 100 mm is 3.937 inches and gives
    // 3.94.
    return std::round(millimetres / 25.4 * 100) / 100;
}
