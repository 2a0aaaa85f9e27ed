// TDateTime: days since 1899-12-30 as a double, the fraction the time of day.
#include "platform/delphi/tdatetime.h"

#include "platform/clock/clock.h"
#include "platform/delphi/rounding.h"

#include <cmath>

namespace Delphi {
namespace {

constexpr qint64 kMsecsPerDay = 24 * 60 * 60 * 1000;

QDate dayZero()
{
    return QDate(1899, 12, 30);
}

// 0001-01-01 and 9999-12-31, the first and last dates a TDateTime can hold.
constexpr double kFirstDay = -693593;
constexpr double kLastDay = 2958465;

} // namespace

std::optional<DecodedDateTime> decodeDateTime(TDateTime value)
{
    // The fraction counts away from zero, so -693593.75 is still 18:00 on the first day; hence the
    // limit one day below kFirstDay.
    if (!std::isfinite(value) || value <= kFirstDay - 1 || value >= kLastDay + 1)
        return std::nullopt;
    const double wholeDays = std::trunc(value);
    qint64 days = qint64(wholeDays);
    // For -1.25 the whole part gives 1899-12-29 and the fraction, taken without its sign, 06:00.
    qint64 msecs = Round(std::fabs(value - wholeDays) * kMsecsPerDay);
    // Rounding to milliseconds can reach a full day, which is midnight of the next date.
    if (msecs >= kMsecsPerDay) {
        ++days;
        msecs -= kMsecsPerDay;
    }
    const QDate date = dayZero().addDays(days);
    // That carry can lead from the last day into the year 10000.
    if (!date.isValid() || date.year() > 9999)
        return std::nullopt;
    return DecodedDateTime { date, QTime::fromMSecsSinceStartOfDay(int(msecs)) };
}

TDateTime encodeDateTime(QDate date, QTime time)
{
    const double days = double(dayZero().daysTo(date));
    const double fraction = time.isValid() ? double(time.msecsSinceStartOfDay()) / kMsecsPerDay : 0.0;
    // Mirrors decodeDateTime(): 06:00 on 1899-12-29 is -1 - 0.25 = -1.25, not -0.75.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime toQDateTime(TDateTime value)
{
    const auto decoded = decodeDateTime(value);
    if (!decoded)
        return {};
    return QDateTime(decoded->date, decoded->time);
}

TDateTime fromQDateTime(const QDateTime &dateTime)
{
    // A TDateTime has no room for a time zone, so the value is written as local time.
    const QDateTime local = dateTime.toLocalTime();
    return encodeDateTime(local.date(), local.time());
}

TDateTime Now()
{
    return fromQDateTime(Clock::current().currentDateTime());
}

} // namespace Delphi
