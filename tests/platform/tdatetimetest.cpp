// TDateTime: days since 1899-12-30 with the time of day as the fraction, before and after that day.
#include "platform/delphi/tdatetime.h"
#include "platform/clock/fakeclock.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Delphi;

namespace {

// One moment in both forms: the number of days, and the date and time it stands for.
struct DateCase
{
    double value;
    QDate date;
    QTime time;
};

// Used in both directions. Below zero the whole part counts days backwards while the fraction
// still runs forwards from midnight: -1.25 is one day before 1899-12-30, at a quarter of the day,
// 06:00. The entries -693593 and 2958465.5 lie on the first and last day accepted.
const DateCase kDates[] = {
    { 0, QDate(1899, 12, 30), QTime(0, 0) },
    { 1, QDate(1899, 12, 31), QTime(0, 0) },
    { 2, QDate(1900, 1, 1), QTime(0, 0) },
    { 36526, QDate(2000, 1, 1), QTime(0, 0) },
    { 36526.5, QDate(2000, 1, 1), QTime(12, 0) },
    { 45356.75, QDate(2024, 3, 5), QTime(18, 0) },
    { -1, QDate(1899, 12, 29), QTime(0, 0) },
    { -1.25, QDate(1899, 12, 29), QTime(6, 0) },
    { -36524.5, QDate(1799, 12, 30), QTime(12, 0) },
    { -693593, QDate(1, 1, 1), QTime(0, 0) },
    { 2958465.5, QDate(9999, 12, 31), QTime(12, 0) },
};

} // namespace

TEST(TDateTime, DecodesDaysSinceTheEndOf1899)
{
    for (const DateCase &c : kDates) {
        const auto decoded = decodeDateTime(c.value);
        ASSERT_TRUE(decoded) << c.value;
        EXPECT_EQ(decoded->date, c.date) << c.value;
        EXPECT_EQ(decoded->time, c.time) << c.value;
    }
}

TEST(TDateTime, EncodesDatesBackToTheSameValues)
{
    for (const DateCase &c : kDates)
        EXPECT_DOUBLE_EQ(encodeDateTime(c.date, c.time), c.value) << c.date.toString(Qt::ISODate).toStdString();
}

TEST(TDateTime, NegativeHalfDayIsTheAfternoonOfDayZero)
{
    // Both 0.5 and -0.5 mean noon on 1899-12-30. Encoding can return only one of them, so this
    // value is checked by decoding alone.
    const auto decoded = decodeDateTime(-0.5);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->date, QDate(1899, 12, 30));
    EXPECT_EQ(decoded->time, QTime(12, 0));
}

TEST(TDateTime, MillisecondsRoundAndCarryIntoTheNextDay)
{
    // The value is about 0.0009 ms short of midnight. Rounding to whole milliseconds fills the
    // day, so the date has to move from March 15 to March 16 with the time at 00:00.
    const auto almostMidnight = decodeDateTime(45000.99999999999);
    ASSERT_TRUE(almostMidnight);
    EXPECT_EQ(almostMidnight->date, QDate(2023, 3, 16));
    EXPECT_EQ(almostMidnight->time, QTime(0, 0));

    // The last whole millisecond of a day must stay in that day.
    const auto withMilliseconds = decodeDateTime(encodeDateTime(QDate(2010, 6, 1), QTime(23, 59, 59, 999)));
    ASSERT_TRUE(withMilliseconds);
    EXPECT_EQ(withMilliseconds->time, QTime(23, 59, 59, 999));
}

TEST(TDateTime, ValuesThatAreNoDateGiveNothing)
{
    // The last two values lie one day outside the accepted range on either side; the others are
    // not finite or far too large for a date.
    for (double value : { std::nan(""), std::numeric_limits<double>::infinity(), -1e300, 1e10, -693594.0, 2958466.0 }) {
        EXPECT_FALSE(decodeDateTime(value)) << value;
        EXPECT_FALSE(toQDateTime(value).isValid()) << value;
    }
}

TEST(TDateTime, ConvertsToAndFromLocalQDateTime)
{
    const QDateTime dateTime(QDate(2021, 7, 14), QTime(9, 30));
    EXPECT_DOUBLE_EQ(fromQDateTime(dateTime), 44391.0 + 9.5 / 24);
    EXPECT_EQ(toQDateTime(44391.0 + 9.5 / 24), dateTime);
    // An invalid QDateTime becomes 0, the same number as midnight on 1899-12-30.
    EXPECT_EQ(fromQDateTime(QDateTime()), 0.0);
}

TEST(TDateTime, NowComesFromTheCurrentClock)
{
    FakeClock clock(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    // Six hours in milliseconds, a quarter of a day, hence the .25 below. The clock is not passed
    // to Now(), which reads whichever clock is current.
    clock.tick(6 * 60 * 60 * 1000);
    EXPECT_DOUBLE_EQ(Now(), 36526.25);
}
