// FormatDateTime: a TDateTime written out through a date-time picture.
#include "platform/delphi/formatdatetime.h"

namespace Delphi {
namespace {

// Walks the picture from left to right and collects the result in m_text; append() is entered
// again for tokens that stand for a picture in the settings. The date must be valid, because its
// month and weekday are used as indexes into the name arrays.
class DateTimeFormatter
{
public:
    DateTimeFormatter(const DecodedDateTime &value, const FormatSettings &settings)
        : m_date(value.date)
        , m_time(value.time)
        , m_settings(settings)
    {
    }

    QString format(QStringView picture)
    {
        append(picture.isEmpty() ? QStringView(u"C") : picture, 0);
        return m_text;
    }

private:
    // Pictures name other pictures (ddddd, t, c); they nest two deep at most, so a settings picture that names
    // itself cannot recurse.
    static constexpr int kMaxDepth = 2;

    void append(QStringView picture, int depth);
    // Pads but never cuts, so "m" writes December as "12" and "mm" writes March as "03".
    void appendNumber(int number, int digits) { m_text += QString::number(number).rightJustified(digits, u'0'); }
    void appendYear(int count) { appendNumber(count <= 2 ? m_date.year() % 100 : m_date.year(), count <= 2 ? 2 : 4); }
    void appendMonth(int count);
    void appendDay(int count, int depth);
    void appendHour(int count, QStringView rest);
    void appendDateAndTime(int depth);
    qsizetype appendHalfDay(QStringView fromMarker);
    qsizetype appendQuoted(QStringView afterQuote, QChar quote);
    // Qt counts from Monday as 1 to Sunday as 7; the remainder turns Sunday into 0, the first
    // entry of the day names.
    int dayOfWeek() const { return m_date.dayOfWeek() % 7; } // Sunday 0

    QDate m_date;
    QTime m_time;
    const FormatSettings &m_settings;
    QString m_text;
};

bool startsWithNoCase(QStringView text, QStringView prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

bool isHalfDayMarker(QStringView text)
{
    return startsWithNoCase(text, u"am/pm") || startsWithNoCase(text, u"a/p") || startsWithNoCase(text, u"ampm");
}

// An hour is on the 12-hour clock when a half-day marker comes after it before the next hour (quoted text skipped).
bool usesTwelveHourClock(QStringView rest)
{
    bool quoted = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const char16_t c = rest[i].unicode();
        // The first unquoted "a" decides. For the hour of "h:mm AMPM" rest is ":mm AMPM", so the
        // scan reaches the marker and the answer is true.
        if ((c == u'a' || c == u'A') && !quoted)
            return isHalfDayMarker(rest.sliced(i));
        if (c == u'h' || c == u'H')
            return false;
        if (c == u'\'' || c == u'"')
            quoted = !quoted;
    }
    return false;
}

void DateTimeFormatter::append(QStringView picture, int depth)
{
    // The caller's picture runs at depth 0 and a settings picture named by it at depth 1; a token
    // there that names yet another picture adds nothing from it.
    if (depth >= kMaxDepth)
        return;
    char16_t lastLetter = u' ';
    qsizetype i = 0;
    while (i < picture.size()) {
        const QChar starter = picture[i++];
        char16_t token = starter.unicode();
        if (token >= u'a' && token <= u'z')
            token = token - u'a' + u'A';
        if (token >= u'A' && token <= u'Z') {
            // Only letters update lastLetter, so the colon in "h:mm" does not hide the hour and
            // the m's mean minutes. They are then remembered as N, so a further run of m is a
            // month again.
            if (token == u'M' && lastLetter == u'H')
                token = u'N';
            lastLetter = token;
        }
        // A letter repeated is one token: "dddd" is the day name.
        const auto countRun = [&] {
            int count = 1;
            // The run must match in case as well: "dD" is two tokens of one letter each.
            for (; i < picture.size() && picture[i] == starter; ++i)
                ++count;
            return count;
        };
        switch (token) {
        case u'Y':
            appendYear(countRun());
            break;
        case u'M':
            appendMonth(countRun());
            break;
        case u'D':
            appendDay(countRun(), depth);
            break;
        case u'H': {
            // The run is consumed first and its length kept, because the remaining text must start
            // after it: an "h" left at its start would make usesTwelveHourClock() answer false at
            // once.
            const int count = countRun();
            appendHour(count, picture.sliced(i));
            break;
        }
        case u'N':
            appendNumber(m_time.minute(), qMin(countRun(), 2));
            break;
        case u'S':
            appendNumber(m_time.second(), qMin(countRun(), 2));
            break;
        case u'Z':
            appendNumber(m_time.msec(), qMin(countRun(), 3));
            break;
        case u'T':
            append(countRun() == 1 ? m_settings.shortTimeFormat : m_settings.longTimeFormat, depth + 1);
            break;
        case u'C':
            // The count does not matter, but the run has to be consumed, or "cc" would write the
            // date and time twice.
            countRun();
            appendDateAndTime(depth);
            break;
        case u'A':
            // i is already past the "a", so the marker starts at i - 1 and its length counts one
            // less: for "am/pm" i moves on by 4.
            i += appendHalfDay(picture.sliced(i - 1)) - 1;
            break;
        case u'/':
            m_text += m_settings.dateSeparator;
            break;
        case u':':
            m_text += m_settings.timeSeparator;
            break;
        case u'\'':
        case u'"':
            i += appendQuoted(picture.sliced(i), starter);
            break;
        default:
            m_text += starter;
            break;
        }
    }
}

void DateTimeFormatter::appendMonth(int count)
{
    if (count <= 2)
        appendNumber(m_date.month(), count);
    else if (count == 3)
        m_text += m_settings.shortMonthNames[m_date.month() - 1];
    else
        m_text += m_settings.longMonthNames[m_date.month() - 1];
}

void DateTimeFormatter::appendDay(int count, int depth)
{
    if (count <= 2)
        appendNumber(m_date.day(), count);
    else if (count == 3)
        m_text += m_settings.shortDayNames[dayOfWeek()];
    else if (count == 4)
        m_text += m_settings.longDayNames[dayOfWeek()];
    else
        append(count == 5 ? m_settings.shortDateFormat : m_settings.longDateFormat, depth + 1);
}

void DateTimeFormatter::appendHour(int count, QStringView rest)
{
    int hour = m_time.hour();
    // On the 12-hour clock 0 becomes 12 and 13 becomes 1, while 12 stays, so half past midnight
    // reads 12:30.
    if (usesTwelveHourClock(rest)) {
        if (hour == 0)
            hour = 12;
        else if (hour > 12)
            hour -= 12;
    }
    appendNumber(hour, qMin(count, 2));
}

void DateTimeFormatter::appendDateAndTime(int depth)
{
    append(m_settings.shortDateFormat, depth + 1);
    // Milliseconds are not looked at, so half a second past midnight still shows the date alone.
    if (m_time.hour() != 0 || m_time.minute() != 0 || m_time.second() != 0) {
        m_text += u' ';
        append(m_settings.longTimeFormat, depth + 1);
    }
}

// Returns how many characters of the picture the marker took.
qsizetype DateTimeFormatter::appendHalfDay(QStringView fromMarker)
{
    const bool afternoon = m_time.hour() >= 12;
    if (startsWithNoCase(fromMarker, u"am/pm")) {
        // Copied from the picture to keep its letter case: for "am/PM" in the afternoon the two
        // characters from index 3 give "PM".
        m_text += fromMarker.sliced(afternoon ? 3 : 0, 2);
        return 5;
    }
    if (startsWithNoCase(fromMarker, u"a/p")) {
        m_text += fromMarker[afternoon ? 2 : 0];
        return 3;
    }
    if (startsWithNoCase(fromMarker, u"ampm")) {
        m_text += afternoon ? m_settings.timePMString : m_settings.timeAMString;
        return 4;
    }
    // Without a marker the "a" is ordinary text, and taking one character lets append() go on
    // right after it.
    m_text += fromMarker[0];
    return 1;
}

// Returns how many characters after the opening quote were taken, the closing quote included.
qsizetype DateTimeFormatter::appendQuoted(QStringView afterQuote, QChar quote)
{
    const qsizetype end = afterQuote.indexOf(quote);
    // With no closing quote the rest of the picture is literal. A quote of the other kind inside
    // the text is part of it.
    if (end < 0) {
        m_text += afterQuote;
        return afterQuote.size();
    }
    m_text += afterQuote.first(end);
    return end + 1;
}

} // namespace

QString FormatDateTime(const QString &picture, TDateTime value, const FormatSettings &settings)
{
    const auto decoded = decodeDateTime(value);
    if (!decoded)
        return {};
    return DateTimeFormatter(*decoded, settings).format(picture);
}

} // namespace Delphi
