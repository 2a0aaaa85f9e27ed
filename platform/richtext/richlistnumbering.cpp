// RichListNumbering: counting list markers and formatting their numbers.
#include "richlistnumbering.h"

#include "platform/richtext/richdocument.h"

#include <map>

namespace {

constexpr int MaxLevels = 9;

// Letters have no zero digit: 1 is "a", 26 is "z" and 27 is "aa". Zero or a negative number gives
// an empty text.
QString alphabetic(int number, char first)
{
    QString text;
    while (number > 0) {
        // Taking one off first maps 1..26 onto the digits 0..25. For 28, 27 % 26 = 1 gives "b" and
        // 27 / 26 = 1 is left, which puts "a" in front: "ab".
        --number;
        text.prepend(QLatin1Char(char(first + number % 26)));
        number /= 26;
    }
    return text;
}

QString roman(int number)
{
    // The order matters: values fall, and the subtractive pairs stand among them, so taking the
    // largest part that fits is enough. 1994 becomes m, cm, xc, iv.
    static const std::pair<int, const char *> parts[]
        = { { 1000, "m" }, { 900, "cm" }, { 500, "d" }, { 400, "cd" }, { 100, "c" }, { 90, "xc" }, { 50, "l" },
              { 40, "xl" }, { 10, "x" }, { 9, "ix" }, { 5, "v" }, { 4, "iv" }, { 1, "i" } };
    // Outside 1..3999 the number is written in decimal digits instead.
    if (number <= 0 || number >= 4000)
        return QString::number(number);
    QString text;
    for (const auto &[value, letters] : parts) {
        while (number >= value) {
            text += QLatin1String(letters);
            number -= value;
        }
    }
    return text;
}

} // namespace

QString RichListNumbering::formatNumber(RichListType type, int number)
{
    switch (type) {
    case RichListType::LowerAlpha:
        return alphabetic(number, 'a');
    case RichListType::UpperAlpha:
        return alphabetic(number, 'A');
    case RichListType::LowerRoman:
        return roman(number);
    case RichListType::UpperRoman:
        return roman(number).toUpper();
    case RichListType::Decimal:
        return QString::number(number);
    // These levels have no number; their empty text also removes their placeholder when a deeper
    // level's format names it.
    case RichListType::Bullet:
    case RichListType::Picture:
        break;
    }
    return QString();
}

QString RichListNumbering::markerText(const TListInfo &list, int level, const QList<int> &counts)
{
    if (level < 0 || level >= list.Levels.size())
        return QString();
    const TListLevel &own = list.Levels[level];
    if (own.ListType == RichListType::Bullet)
        return own.FormatString;
    if (own.ListType == RichListType::Picture)
        return QString();
    QString text = own.FormatString;
    for (int index = 0; index <= level && index < counts.size(); ++index) {
        const RichListType type = list.Levels[index].ListType;
        // The pattern becomes "%0:s", "%1:s" and so on, one per level. With decimal levels, counts
        // 2 and 3 turn "%0:s.%1:s" into "2.3".
        text.replace(QStringLiteral("%%1:s").arg(index), formatNumber(type, counts[index]));
    }
    return text;
}

// The state stays in the counter between calls, so the markers must be passed in document order.
QString RichListCounter::next(const QList<TListInfo> &styles, const RichListMarker &marker)
{
    if (marker.listNo < 0 || marker.listNo >= styles.size() || marker.level < 0 || marker.level >= MaxLevels)
        return QString();
    const TListInfo &list = styles[marker.listNo];
    Counts &state = m_lists[marker.listNo];
    // A list style seen for the first time has empty lists here; they are sized once and then
    // kept.
    if (state.counts.isEmpty()) {
        state.counts = QList<int>(MaxLevels, 0);
        state.started = QList<bool>(MaxLevels, false);
    }
    const int level = marker.level;
    const int start = level < list.Levels.size() ? list.Levels[level].StartFrom : 1;
    if (marker.useStartFrom)
        state.counts[level] = marker.startFrom;
    else
        state.counts[level] = state.started[level] ? state.counts[level] + 1 : start;
    state.started[level] = true;
    // Only the flags are cleared: the next marker of a deeper level then takes its start value.
    // With starts of 1, the levels 0, 1, 1, 0, 1 count 1, 1, 2, 2, 1.
    for (int deeper = level + 1; deeper < MaxLevels; ++deeper)
        state.started[deeper] = false;
    return RichListNumbering::markerText(list, level, state.counts);
}

// One counter serves the whole walk, so a list goes on counting across text and markers of other
// lists between its own.
QHash<int, QString> RichListNumbering::number(const RichDocument &document)
{
    QHash<int, QString> texts;
    RichListCounter counter;
    const QList<TListInfo> &styles = document.style().ListStyles;
    document.walk(RichWalkDirection::Forward, [&](const RichItemPosition &where) {
        const RichItem &item = where.list->item(where.index);
        if (item.kind == RichItemKind::ListMarker)
            texts.insert(item.position, counter.next(styles, item.object->marker));
        return true;
    });
    return texts;
}
