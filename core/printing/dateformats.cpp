// The two tables of date and time pictures.
#include "core/printing/dateformats.h"

#include "platform/delphi/formatdatetime.h"

#include <array>

namespace {

// The position in this table is the index callers pass, so reordering it changes what an index
// yields. A picture added here needs DateCount raised with it.
const std::array<const char *, DateFormats::DateCount> DatePictures = { "dddddd", "ddddd", "dddd", "dd/mm/yy",
    "mm/dd/yy", "yy/mm/dd", "d mmm yy", "yy mmm d", "mmm d yy", "ddd d mmm yy", "dddd d mmm yy" };

// "nn" stands for minutes in Delphi pictures, because "mm" means the month unless it follows an
// hour.
const std::array<const char *, DateFormats::TimeCount> TimePictures
    = { "hh:nn", "h:nn am/pm", "h:nn a/p", "hh:nn:ss", "h:nn:ss AM/PM", "h:nn:ss am/pm" };

template <size_t N> QString pictureAt(const std::array<const char *, N> &pictures, int index)
{
    // Negative and too large indexes both fall back to entry 0: DatePicture(11) gives "dddddd" and
    // TimePicture(-1) gives "hh:nn".
    const bool inside = index >= 0 && index < static_cast<int>(N);
    return QString::fromLatin1(pictures[inside ? index : 0]);
}

} // namespace

namespace DateFormats {

QString DatePicture(int index)
{
    return pictureAt(DatePictures, index);
}

QString TimePicture(int index)
{
    return pictureAt(TimePictures, index);
}

QString FormatDate(int index, Delphi::TDateTime value, const Delphi::FormatSettings &settings)
{
    return Delphi::FormatDateTime(DatePicture(index), value, settings);
}

QString FormatTime(int index, Delphi::TDateTime value, const Delphi::FormatSettings &settings)
{
    return Delphi::FormatDateTime(TimePicture(index), value, settings);
}

} // namespace DateFormats
