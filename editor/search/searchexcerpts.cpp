// Excerpts and result captions of the advanced search.
#include "editor/search/searchexcerpts.h"

namespace SearchExcerpts {

// A Windows line break becomes one blank: "a\r\nb" from position 1 gives "a b...", and from
// position 4 "...b...".
QString excerptAt(const QString &text, int position)
{
    QString excerpt = text.mid(position - 1, ExcerptLength);
    excerpt.replace(QLatin1Char('\r'), QLatin1Char(' '));
    excerpt.remove(QLatin1Char('\n'));
    excerpt = excerpt.trimmed();
    const QString ellipsis = QStringLiteral("...");
    return (position > 1 ? ellipsis : QString()) + excerpt + ellipsis;
}

std::vector<SearchResultRow> collect(const SearchResultRow &itemRow, const QString &text, int firstMatch,
    bool caseSensitive, TSearchMode mode, const QStringList &terms)
{
    // By now the first match has been found, so further excerpts need just one of the words.
    const TSearchMode nextMode = mode == TSearchMode::AllWords ? TSearchMode::AnyWords : mode;
    std::vector<SearchResultRow> rows;
    // A firstMatch of 0 gives no rows. Searching on from position + 1 keeps the same match from
    // being found again and again.
    for (int position = firstMatch; position > 0;) {
        SearchResultRow row = itemRow;
        row.Level = SearchResultRow::ExcerptLevel;
        row.Count = 0;
        row.Number = int32_t(rows.size()) + 1;
        row.Excerpt = excerptAt(text, position);
        row.WhereFound = TSearchField::Content;
        row.MatchPosition = position;
        rows.push_back(std::move(row));
        // Tested after the row is added, so the 201st row still goes in and is the last.
        if (int(rows.size()) > MaxExcerptCount)
            break;
        position = MatchTerms(caseSensitive, nextMode, text, position + 1, terms);
    }
    return rows;
}

QString resultsCaption(int excerptCount)
{
    if (excerptCount == 0)
        return QStringLiteral("Results");
    if (excerptCount == 1)
        return QStringLiteral("1 result.");
    return QStringLiteral("%1 results.").arg(excerptCount);
}

QString resultsHint(int excerptCount, qint64 elapsedMs)
{
    // Whole seconds are cut, then one is added: 2500 ms gives 2 + 1 = 3.
    return QStringLiteral("%1 (%2 second/s)").arg(resultsCaption(excerptCount)).arg(elapsedMs / 1000 + 1);
}

} // namespace SearchExcerpts
