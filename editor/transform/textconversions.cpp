// TextConversions: plain text in, plain text out.
#include "editor/transform/textconversions.h"

#include "core/utils/numbertext.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace TextConversions {

namespace {

// Turns one string into another without touching an editor. The numeral conversions answer nothing
// when the text is no number or lies outside their range, which lets the caller leave the text
// alone; wholeNumber allows blanks around the digits and refuses what overflows 64 bits. Sorting
// and joining both split the text with linesOf, and joining ends with CondenseSpaces.
std::optional<qint64> wholeNumber(const QString &text)
{
    bool isNumber = false;
    const qint64 value = text.trimmed().toLongLong(&isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

// Takes in tab, CR and LF as well as the space, but not the no-break space U+00A0.
bool isBlank(QChar ch)
{
    return ch.unicode() <= 0x20;
}

QStringList linesOf(const QString &text)
{
    // CR LF must stand first among the alternatives, or "a\r\nb" would give three lines instead of
    // two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n|\u2029|\u2028"));
    return text.split(lineBreak);
}

} // namespace

std::optional<QString> RomanToNumeric(const QString &text)
{
    // A result of zero or less counts as no numeral.
    const qint64 value = RomanToInt(text);
    return value > 0 ? std::optional(QString::number(value)) : std::nullopt;
}

std::optional<QString> NumericToRoman(const QString &text)
{
    const std::optional<qint64> value = wholeNumber(text);
    // IntToRoman takes an int, so larger values are refused before the cast could change them.
    if (!value || *value < 0 || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    // 0 has no numeral: the number stays rather than vanish.
    const QString roman = IntToRoman(int(*value));
    return roman.isEmpty() ? std::nullopt : std::optional(roman);
}

std::optional<QString> NumberToText(const QString &text)
{
    const std::optional<qint64> value = wholeNumber(text);
    if (!value || *value < 0)
        return std::nullopt;
    const QString words = FloatToWords(double(*value));
    return words.isEmpty() ? std::nullopt : std::optional(words);
}

// Works on the two ends of the whole text, not on each line: "  a \r\n b " trimmed on both sides
// gives "a \r\n b". Text of blanks alone becomes empty, as first and last stop where they meet.
QString Trim(const QString &text, TTrimSide side)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    if (side != TTrimSide::Right)
        while (first < last && isBlank(text.at(first)))
            ++first;
    if (side != TTrimSide::Left)
        while (last > first && isBlank(text.at(last - 1)))
            --last;
    return text.mid(first, last - first);
}

QString CondenseSpaces(const QString &text)
{
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    QString condensed = text;
    condensed.replace(spaces, QStringLiteral(" "));
    return condensed;
}

QString SortLines(const QString &text)
{
    QStringList lines = linesOf(text);
    // Being stable, the sort keeps lines that differ only in case in their old order: b, A, a
    // becomes A, a, b.
    std::stable_sort(lines.begin(), lines.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QString sorted;
    for (const QString &line : lines)
        sorted += line + QStringLiteral("\r\n");
    return sorted;
}

QString JoinParagraphs(const QString &text)
{
    const QStringList lines = linesOf(text);
    QString joined;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString &line = lines[index];
        // A break beside an empty line stays a break, any other becomes a space: "a\r\nb\r\n\r\nc"
        // gives "a b\r\n\r\nc".
        if (index > 0)
            joined += line.isEmpty() || lines[index - 1].isEmpty() ? QStringLiteral("\r\n") : QStringLiteral(" ");
        joined += line;
    }
    // A line that ended in a space has two after joining, which this reduces to one.
    return CondenseSpaces(joined);
}

} // namespace TextConversions
