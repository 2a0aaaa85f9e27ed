// PrintTokens: the tokens of the printed page header and footer and of the page setup's sample lines.
#pragma once

#include <QString>

struct TPrintTokenValues
{
    int pageNumber = 0;
    int pageCount = 0;
    QString title;
    QString date;
    QString time;
};

namespace PrintTokens {

// "[PageNumber]", "[PageCount]", "[NoteTitle]", "[CurrentDate]" and "[CurrentTime]" replaced in this order, every
// occurrence in any capitals. Other bracketed words stay as typed.
QString ExpandForPage(const QString &text, const TPrintTokenValues &values);

// The sample line of the page setup: page number and count "0", the title "Sample Title Of Item", date and time as
// given, "[CurrentDateTime]" the date, a blank and the time, "[VersionNumber]" "2.5".
QString ExpandForSample(const QString &text, const QString &date, const QString &time);

} // namespace PrintTokens
