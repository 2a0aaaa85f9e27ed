// FormatDateTime: the picture letters, nested pictures, literal text and the 12-hour clock.
#include "platform/delphi/formatdatetime.h"

#include "support/qtprinters.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Delphi;

namespace {

struct PictureCase
{
    const char *picture;
    const char *expected;
};

// Tuesday, 5 March 2024, 14:07:09.045.
const TDateTime kAfternoon = encodeDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
// The time of day is zero, so this is a whole day number, which is what makes "c" leave out the
// time.
const TDateTime kMidnight = encodeDateTime(QDate(2024, 3, 5), QTime(0, 0));

void expectPictures(TDateTime value, std::initializer_list<PictureCase> cases)
{
    for (const PictureCase &c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.picture), value), QString::fromUtf8(c.expected)) << c.picture;
}

} // namespace

// Letter case does not matter here. "ddddd" and "dddddd" stand for the whole short and long date
// pictures of the default settings, which put the month first.
TEST(FormatDateTime, DateLetters)
{
    expectPictures(kAfternoon,
        {
            { "dd/mm/yy", "05/03/24" },
            { "d/m/yyyy", "5/3/2024" },
            { "mm/dd/yy", "03/05/24" },
            { "yy mmm d", "24 Mar 5" },
            { "ddd d mmm yy", "Tue 5 Mar 24" },
            { "dddd d mmmm yyyy", "Tuesday 5 March 2024" },
            { "mmmmm yyy", "March 2024" },
            { "DD/MM/YYYY", "05/03/2024" },
            { "ddddd", "3/5/2024" },
            { "dddddd", "Tuesday, March 5, 2024" },
        });
}

// "m" means minutes only when it follows an hour: "hh:mm" gives 14:07. In "hh:nn mm" the minutes
// come between, so "mm" is the month again and gives 03.
TEST(FormatDateTime, TimeLettersAndTheMinutesAfterAnHour)
{
    expectPictures(kAfternoon,
        {
            { "hh:nn:ss", "14:07:09" },
            { "hh:mm", "14:07" },
            { "h:m:s", "14:7:9" },
            { "z zzz", "45 045" },
            { "hh:nn mm", "14:07 03" },
            { "t", "2:07 PM" },
            { "tt", "2:07:09 PM" },
        });
}

// An hour switches to the 12-hour clock only if a marker follows it before another hour letter
// does: in "hh h am/pm" the first stays 14 and the second becomes 2. A marker inside quotes does
// not count.
TEST(FormatDateTime, HalfDayMarkersSwitchToTheTwelveHourClock)
{
    expectPictures(kAfternoon,
        {
            { "h:nn am/pm", "2:07 pm" }, { "h:nn a/p", "2:07 p" }, { "h:nn:ss AM/PM", "2:07:09 PM" },
            { "h:nn ampm", "2:07 PM" }, { "hh 'am/pm'", "14 am/pm" }, { "hh h am/pm", "14 2 pm" },
            { "am", "a3" }, // a lone "a" is text, and "m" still the month
        });
    // On the 12-hour clock hour 0 is written as 12 am, and hour 12 stays 12 with pm.
    expectPictures(kMidnight, { { "h:nn am/pm", "12:00 am" }, { "hh:nn", "00:00" }, { "h a/p", "12 a" } });
    expectPictures(encodeDateTime(QDate(2024, 3, 5), QTime(12, 30)), { { "h:nn AM/PM", "12:30 PM" } });
}

TEST(FormatDateTime, DateAndTimeLeavesOutMidnight)
{
    expectPictures(kAfternoon, { { "c", "3/5/2024 2:07:09 PM" }, { "", "3/5/2024 2:07:09 PM" } });
    expectPictures(kMidnight, { { "c", "3/5/2024" } });
}

TEST(FormatDateTime, QuotedTextAndOtherCharactersStayAsWritten)
{
    expectPictures(kAfternoon,
        {
            { "'Today is' dddd", "Today is Tuesday" },
            { "\"mm\" mm", "mm 03" },
            { "yyyy-mm-dd", "2024-03-05" },
            { "[d] 'unclosed", "[5] unclosed" },
            { "\"it's\"", "it's" },
        });
}

TEST(FormatDateTime, ValuesBeforeDayZeroKeepTheTimeOfDay)
{
    // The whole part counts days and the fraction counts forward within the day even when the
    // value is negative: -1 is 29 December 1899, and .25 is 06:00 on that day, not six hours
    // earlier.
    expectPictures(-1.25, { { "yyyy-mm-dd hh:nn", "1899-12-29 06:00" } });
    EXPECT_EQ(FormatDateTime("yyyy", std::nan("")), QString());
}

TEST(FormatDateTime, SeparatorsAndPicturesComeFromTheSettings)
{
    FormatSettings german;
    german.dateSeparator = u'.';
    german.shortDateFormat = "dd/mm/yyyy";
    german.longTimeFormat = "hh:nn:ss";
    // "c" joins the short date and the long time with a space, and each "/" in the date picture is
    // replaced by the separator, here a full stop.
    EXPECT_EQ(FormatDateTime("c", kAfternoon, german), "05.03.2024 14:07:09");

    // A picture that names itself stops instead of recursing.
    FormatSettings looping;
    // The outer "ddddd" opens this picture. The "ddddd" inside it gives nothing, "|" is copied,
    // and "c", which would lead back to the short date, gives nothing either, so only the bar is
    // left.
    looping.shortDateFormat = "ddddd|c";
    EXPECT_EQ(FormatDateTime("ddddd", kMidnight, looping), "|");
}
