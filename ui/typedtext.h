// The text forms of the typed values of an edit box: integers, floating-point numbers and dates.
#pragma once

#include "platform/delphi/formatsettings.h"
#include "platform/delphi/tdatetime.h"

#include <QString>
#include <optional>

namespace TypedText {

// A 32-bit integer: optional blanks, a sign, then decimal digits or "$" / "0x" and hexadecimal digits; nothing
// may follow. None for anything else, and for a number outside the 32-bit range.
std::optional<qint32> toInteger(const QString &text);
// A floating-point number with the settings' decimal separator and an optional exponent, blanks allowed
// around it; none for anything else (and for infinities and NaN).
std::optional<double> toFloat(
    const QString &text, const Delphi::FormatSettings &settings = Delphi::FormatSettings::english());
// A date in the order of the short date picture (month, day and year for "m/d/yyyy"), its parts separated
// by the date separator. Two parts mean this year; a two-digit year lies within 50 years before this year
// and 49 after. None for anything else and for a day that does not exist.
std::optional<Delphi::TDateTime> toDate(
    const QString &text, const Delphi::FormatSettings &settings = Delphi::FormatSettings::english());

QString fromInteger(qint32 value);
// The shortest text of up to 15 significant digits ("1.5", "1E20").
QString fromFloat(double value, const Delphi::FormatSettings &settings = Delphi::FormatSettings::english());
// The date in the short date picture.
QString fromDate(Delphi::TDateTime value, const Delphi::FormatSettings &settings = Delphi::FormatSettings::english());

} // namespace TypedText
