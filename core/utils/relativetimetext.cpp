// RelativeTimeText: how long ago, or how long overdue, a moment is, in days, hours and minutes.
#include "core/utils/relativetimetext.h"

#include <cmath>

namespace {

constexpr qint64 MillisecondsPerDay = 24 * 60 * 60 * 1000;

QString counted(qint64 count, const char *one, const char *many)
{
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? one : many);
}

QString spanText(double days)
{
    // Only the low 16 bits of the day count were ever kept.
    const qint64 wholeDays = qint64(std::trunc(days)) & 0xFFFF;
    if (wholeDays > 0)
        return counted(wholeDays, "day", "days");
    const qint64 milliseconds = std::llround((days - std::trunc(days)) * MillisecondsPerDay);
    const qint64 hours = milliseconds / (60 * 60 * 1000);
    const qint64 minutes = milliseconds / (60 * 1000) % 60;
    QString text;
    if (hours > 0)
        text += counted(hours, "hr", "hrs") + QLatin1Char(' ');
    if (minutes > 0)
        text += counted(minutes, "min", "mins");
    return text.trimmed();
}

} // namespace

QString RelativeTimeText(bool overdue, Delphi::TDateTime later, Delphi::TDateTime earlier)
{
    // A later time before the earlier one counts its distance, never a wrapped negative day count.
    QString text = spanText(std::abs(later - earlier));
    if (text.isEmpty())
        return QStringLiteral("now");
    if (overdue && later > earlier)
        text += QStringLiteral(" OVERDUE");
    return text + QStringLiteral(" ago");
}
