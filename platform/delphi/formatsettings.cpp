// The English (United States) format settings.
#include "platform/delphi/formatsettings.h"

namespace Delphi {

// The order matters: formatting looks up months by month number minus 1 and days with Sunday as 0.
FormatSettings::FormatSettings()
    : shortMonthNames { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" }
    , longMonthNames { "January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
        "November", "December" }
    , shortDayNames { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" }
    , longDayNames { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" }
{
}

const FormatSettings &FormatSettings::english()
{
    // Built on the first call and kept until the program ends, so callers can hold the reference.
    static const FormatSettings settings;
    return settings;
}

} // namespace Delphi
