// RelativeTimeText: how long ago, or how long overdue, a moment is, in days, hours and minutes.
#pragma once

#include "platform/delphi/tdatetime.h"

#include <QString>

// "now" below a minute; else "2 days ago", "1 hr 30 mins ago", or with overdue set and later after earlier
// "2 days OVERDUE ago". Whole days leave out the hours and minutes.
QString RelativeTimeText(bool overdue, Delphi::TDateTime later, Delphi::TDateTime earlier);
