// FormatDateTime: a TDateTime written out through a date-time picture.
#pragma once

#include "platform/delphi/formatsettings.h"
#include "platform/delphi/tdatetime.h"

#include <QString>

namespace Delphi {

// The picture language, letters in either case:
//   d dd        day of the month without / with a leading zero; ddd dddd short / long day name
//   ddddd       the short date picture; dddddd the long date picture
//   m mm        month without / with a leading zero (minutes when it follows an hour); mmm mmmm month names
//   yy yyyy     two-digit / four-digit year
//   h hh        hour (12-hour clock when an am/pm marker follows before the next hour); n nn minutes; s ss seconds
//   z zzz       milliseconds without / with leading zeros
//   am/pm a/p   the marker, in the letter case written; ampm the AM or PM text of the settings
//   t tt        the short / long time picture; c the short date, then the long time unless it is midnight
//   / :         the date and time separators; '...' and "..." literal text; any other character as it is
// An empty picture means "c". A value that is no date (see decodeDateTime) gives an empty text.
QString FormatDateTime(
    const QString &picture, TDateTime value, const FormatSettings &settings = FormatSettings::english());

} // namespace Delphi
