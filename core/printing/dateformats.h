// DateFormats: the date and time pictures offered for inserted dates and the printed header and footer.
#pragma once

#include "platform/delphi/formatsettings.h"
#include "platform/delphi/tdatetime.h"

#include <QString>

namespace DateFormats {

constexpr int DateCount = 11;
constexpr int TimeCount = 6;

// The picture at index; an index outside the table takes the first picture.
QString DatePicture(int index);
QString TimePicture(int index);

// The value written through the picture at index.
QString FormatDate(
    int index, Delphi::TDateTime value, const Delphi::FormatSettings &settings = Delphi::FormatSettings::english());
QString FormatTime(
    int index, Delphi::TDateTime value, const Delphi::FormatSettings &settings = Delphi::FormatSettings::english());

} // namespace DateFormats
