// Token replacement for printed headers and footers and their samples.
#include "core/printing/printtokens.h"

#include <utility>

namespace {

using Replacement = std::pair<QString, QString>;

// Each pair works on the result of the one before, so inserted text is searched again by later
// pairs: in ExpandForPage a title containing "[CurrentDate]" receives the date, but a date is
// never searched for "[NoteTitle]". An empty value simply removes its token.
QString replaceAll(QString text, std::initializer_list<Replacement> replacements)
{
    for (const Replacement &replacement : replacements)
        text.replace(replacement.first, replacement.second, Qt::CaseInsensitive);
    return text;
}

} // namespace

namespace PrintTokens {

QString ExpandForPage(const QString &text, const TPrintTokenValues &values)
{
    return replaceAll(text,
        { { QStringLiteral("[PageNumber]"), QString::number(values.pageNumber) },
            { QStringLiteral("[PageCount]"), QString::number(values.pageCount) },
            { QStringLiteral("[NoteTitle]"), values.title }, { QStringLiteral("[CurrentDate]"), values.date },
            { QStringLiteral("[CurrentTime]"), values.time } });
}

QString ExpandForSample(const QString &text, const QString &date, const QString &time)
{
    // The closing bracket belongs to each token, so "[CurrentDate]" does not match the start of
    // "[CurrentDateTime]" and the longer token needs no earlier place in the list.
    return replaceAll(text,
        { { QStringLiteral("[PageNumber]"), QStringLiteral("0") },
            { QStringLiteral("[PageCount]"), QStringLiteral("0") },
            { QStringLiteral("[NoteTitle]"), QStringLiteral("Sample Title Of Item") },
            { QStringLiteral("[CurrentDate]"), date }, { QStringLiteral("[CurrentTime]"), time },
            { QStringLiteral("[CurrentDateTime]"), date + QLatin1Char(' ') + time },
            { QStringLiteral("[VersionNumber]"), QStringLiteral("2.5") } });
}

} // namespace PrintTokens
