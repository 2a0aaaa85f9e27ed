// The separators, names and pictures that number and date formatting use.
#pragma once

#include <QString>
#include <array>

namespace Delphi {

// The programs were written for the English (United States) settings; those are the defaults.
struct FormatSettings
{
    QChar decimalSeparator = u'.';
    QChar thousandSeparator = u',';
    // Money: the sign before the amount; a negative amount in brackets.
    QString currencyString = QStringLiteral("$");
    int currencyDecimals = 2;

    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QString shortDateFormat = QStringLiteral("m/d/yyyy");
    QString longDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    QString shortTimeFormat = QStringLiteral("h:mm AMPM");
    QString longTimeFormat = QStringLiteral("h:mm:ss AMPM");
    QString timeAMString = QStringLiteral("AM");
    QString timePMString = QStringLiteral("PM");

    // January first; Sunday first.
    std::array<QString, 12> shortMonthNames;
    std::array<QString, 12> longMonthNames;
    std::array<QString, 7> shortDayNames;
    std::array<QString, 7> longDayNames;

    FormatSettings();
    static const FormatSettings &english();
};

} // namespace Delphi
