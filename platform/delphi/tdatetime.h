// TDateTime: days since 1899-12-30 as a double, the fraction the time of day.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>

namespace Delphi {

using TDateTime = double;

// The calendar parts of a TDateTime. Before 1899-12-30 the whole part counts the days back and the fraction is
// still the time of day: -1.25 is 1899-12-29 06:00. Milliseconds are rounded, carrying into the next day.
struct DecodedDateTime
{
    QDate date;
    QTime time;
};

// Empty for NaN, infinities and values outside the years 1 to 9999 (a damaged file must not give a date).
std::optional<DecodedDateTime> decodeDateTime(TDateTime value);
TDateTime encodeDateTime(QDate date, QTime time = QTime(0, 0));

// The wall-clock value in local time; invalid when the value is not a date (see decodeDateTime).
QDateTime toQDateTime(TDateTime value);
// The wall-clock date and time of dateTime as TDateTime; 0 for an invalid one.
TDateTime fromQDateTime(const QDateTime &dateTime);

// Now on the current clock.
TDateTime Now();

} // namespace Delphi
